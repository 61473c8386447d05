/*
 * Plays a parsed scenario on a stage, counting expectations and failures and keeping every problem
 * it prints. Each key event the stage sends is echoed to out and queued, so later expect-event
 * lines can take them oldest first. Refusals and failed expectations are printed to err with the
 * scenario's file and line, and stored in problems.
 */
#include "gauge_host/scenario/scenario_player.h"

#include "common/text_format.h"
#include "gauge_host/pictures/scenario_animation.h"
#include "gauge_host/scenario/events_csv.h"

ScenarioPlayer::ScenarioPlayer(Stage* stage, const Scenario& scenario, const std::string& out_dir, FILE* out,
                               FILE* err, const RunOptions& options)
    : stage(*stage), out_dir(out_dir), options(options), scenario_(scenario), out_(out), err_(err)
{
    // Counts the expect-event and expect-no-event lines up front. Each call to TakeUnmatchedEvent
    // or DropUnmatchedEvents uses one up.
    for (const ScenarioCommand& c : scenario.commands)
        event_expectations_left_ += c.Is<ScenarioCommand::ExpectEvent>() || c.Is<ScenarioCommand::ExpectNoEvent>();
}

void ScenarioPlayer::Sent(const Stage& stage, const PlacedKeyEvent& sent)
{
    if (out_)
        fputs(KeyEventLine(sent.event, stage.key(sent.placement)).c_str(), out_);
    // unmatched_ counts every event sent, but kept_ holds at most as many as expectation lines
    // remain. With 2 left and 5 sent, unmatched_ is 5 and kept_ holds 2.
    ++unmatched_;
    if (kept_.size() < size_t(event_expectations_left_))
        kept_.push_back(sent);
}

bool ScenarioPlayer::TakeUnmatchedEvent(PlacedKeyEvent* event)
{
    // The expectation line is used up even when there is no event to match.
    --event_expectations_left_;
    if (unmatched_ == 0)
        return false;
    *event = kept_.front();
    kept_.pop_front();
    --unmatched_;
    return true;
}

int64_t ScenarioPlayer::DropUnmatchedEvents(PlacedKeyEvent* oldest)
{
    --event_expectations_left_;
    // The count returned includes sent events beyond kept_. oldest is written only when it is
    // nonzero.
    const int64_t dropped = unmatched_;
    if (dropped)
        *oldest = kept_.front();
    kept_.clear();
    unmatched_ = 0;
    return dropped;
}

void ScenarioPlayer::RunFrame()
{
    stage.RunFrame();
    if (options.events)
        options.events->Flush();
    // The animation gets a frame only once the stage has drawn one.
    if (options.animation && stage.has_frame())
        options.animation->AddFrame(stage.frame());
}

void ScenarioPlayer::ExpectationFailed(const ScenarioCommand& c, const std::string& message)
{
    // A failure counts as an expectation too, so expectations is the total checked and failures a
    // part of it.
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

void ScenarioPlayer::Print(const std::string& line) const
{
    if (out_)
        fprintf(out_, "%s\n", PrintableLine(line).c_str());
}

void ScenarioPlayer::PrintError(const std::string& line)
{
    // Stored before printing, so problems are kept even without an err stream.
    problems.push_back(PrintableLine(line));
    if (err_)
        fprintf(err_, "%s\n", problems.back().c_str());
}

void ScenarioPlayer::PrintAtLine(const ScenarioCommand& c, const std::string& message)
{
    PrintError(scenario_.file + ":" + std::to_string(c.line) + ": " + message);
}
