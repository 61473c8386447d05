#include "gauge_host/scenario/scenario_player.h"

#include "gauge_host/scenario/scenario_animation.h"

void ScenarioPlayer::RunFrame()
{
    host.RunFrame();
    if (options.animation && host.has_frame())
        options.animation->AddFrame(host.frame());
}

void ScenarioPlayer::ExpectationFailed(const ScenarioCommand& c, const std::string& message)
{
    ++expectations;
    ++failures;
    fprintf(err_, "%s:%d: %s\n", scenario_.file.c_str(), c.line, message.c_str());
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
    fprintf(err_, "%s:%d: %s\n", scenario_.file.c_str(), c.line, message.c_str());
    return false;
}

void ScenarioPlayer::PrintNewEvents()
{
    for (; printed_ < host.key_events().size(); ++printed_)
        fputs(KeyEventLine(host.key_events()[printed_]).c_str(), out);
}
