#include "gauge_host/scenario/scenario_player.h"

#include "common/text_format.h"
#include "gauge_host/pictures/scenario_animation.h"
void ScenarioPlayer::RunFrame()
{
    stage.RunFrame();
    if (options.animation && stage.has_frame())
        options.animation->AddFrame(stage.frame());
}

void ScenarioPlayer::ExpectationFailed(const ScenarioCommand& c, const std::string& message)
{
    ++expectations;
    ++failures;
    PrintAtLine(c, message);
}

void ScenarioPlayer::Check(const ScenarioCommand& c, bool held, const std::string& expected, const std::string& got)
{
    if (held)
        ++expectations;
    else
        ExpectationFailed(c, "expected " + expected + ", got " + got);
}

bool ScenarioPlayer::Refuse(const ScenarioCommand& c, const std::string& message)
{
    PrintAtLine(c, message);
    return false;
}

void ScenarioPlayer::PrintNewEvents()
{
    for (; printed_ < stage.key_events().size(); ++printed_) {
        const PlacedKeyEvent& sent = stage.key_events()[printed_];
        if (out_)
            fputs(KeyEventLine(sent.event, stage.key(sent.placement)).c_str(), out_);
    }
}

void ScenarioPlayer::Print(const std::string& line) const
{
    if (out_)
        fprintf(out_, "%s\n", PrintableLine(line).c_str());
}

void ScenarioPlayer::PrintError(const std::string& line)
{
    problems.push_back(PrintableLine(line));
    if (err_)
        fprintf(err_, "%s\n", problems.back().c_str());
}

void ScenarioPlayer::PrintAtLine(const ScenarioCommand& c, const std::string& message)
{
    PrintError(scenario_.file + ":" + std::to_string(c.line) + ": " + message);
}
