/*
 * Implements the stage methods that do more than forward to a host or session, and works out which
 * placement a scenario command means. Named and PlacementMeant turn a command's `in` name, or its
 * own point, into a placement index. They return "" when that works and otherwise a refusal line,
 * often listing the window's keys. Off puts into words where a point lies that a press would not
 * reach. The event CSV helpers choose their header, and whether a line carries a placement key, by
 * whether the stage is a panel.
 */
#include "gauge_host/scenario/scenario_stage.h"

#include <set>

#include "common/text_format.h"
#include "gauge_host/records/record_lookup.h"
#include "gauge_host/scenario/scenario_arguments.h"
#include "gauge_host/scenario/scenario_commands.h"

namespace {

// "gauge00, gauge01"
std::string Keys(const ScenarioStage& stage)
{
    std::vector<std::string> keys;
    for (size_t i = 0; i < stage.placements(); ++i)
        keys.push_back(stage.key(i));
    return JoinWords(keys, ", ", ", ");
}

std::string PointWords(FacePoint at) { return Format("point (%d, %d)", at.x, at.y); }

// The placement the name names; "" or the refusal.
std::string Named(const ScenarioStage& stage, const PlacementName& in, size_t* placement)
{
    // A gauge alone has no keys, so any `in` on it is refused before a lookup is tried.
    if (!stage.panel())
        return "'in " + PlacementNameText(in) + "' names a placement of a panel window, and a gauge alone has none";
    if (in.by_point) {
        *placement = stage.At(in.at);
        // A name given as a point means the placement drawn on top there, the same one At reports.
        return *placement == NoPlacement ? PointWords(in.at) + " is on no placement of " + stage.window_name() : "";
    }
    *placement = stage.Find(in.key);
    if (*placement == NoPlacement)
        return "no placement " + Echoed(in.key) + " in " + stage.window_name() + " (it places " + Keys(stage) + ")";
    return "";
}

}  // namespace

std::string GaugeStage::Off(FacePoint at) const
{
    // Both edges are half-open: on a 600 x 600 face, (599, 0) is on it and (600, 0) is off.
    if (at.x >= 0 && at.y >= 0 && at.x < host_.width() && at.y < host_.height())
        return "";
    return Format("off the %d x %d face", host_.width(), host_.height());
}

std::string PanelStage::Off(FacePoint at) const
{
    const WindowPoint point = session_.At(at.x, at.y);
    if (point.on_face)
        return "";
    // The point is inside a placement's box but not on its gauge face, so a press there reaches
    // nothing.
    if (point.placement != NoPlacement)
        return "in " + key(point.placement) + "'s box, off its gauge";
    return Format("on no gauge of the %d x %d window ", session_.width(), session_.height()) + window_name();
}

bool PanelStage::Start(std::string* error)
{
    // The first Start opens the session, and every later one restarts it, so Stop followed by
    // Start runs the same window again.
    if (opened_)
        return session_.Restart(error);
    opened_ = true;
    return session_.Open(panel_, window_, error);
}

std::vector<std::string> PanelStage::problems() const
{
    std::vector<std::string> lines;
    for (const PanelProblem& problem : panel_.problems)
        lines.push_back(ProblemLine(panel_, problem));
    return lines;
}

std::string PlacementMeant(const ScenarioStage& stage, const ScenarioCommand& command, size_t* placement)
{
    const ScenarioCommandType& type = TypeOf(command);
    // A cursor read takes its placement from its point even without a name. That placement may be
    // NoPlacement, still with "" returned.
    if (type.reads_at) {
        // The cursor the mouse meets at the point: the point names the
        // placement, and a name must agree with it.
        const FacePoint at = *type.reads_at(command);
        *placement = stage.At(at);
        if (!command.in.named())
            return "";
        size_t named = NoPlacement;
        const std::string refused = Named(stage, command.in, &named);
        // Either the name itself was refused, or it agrees with the point; in both cases refused
        // is the answer, and it is "" when they agree.
        if (!refused.empty() || named == *placement)
            return refused;
        const std::string under = *placement == NoPlacement ? "no placement" : stage.key(*placement);
        return PointWords(at) + " is on " + under + ", not on " + stage.key(named) + " that 'in " +
               PlacementNameText(command.in) + "' names";
    }
    if (command.in.named())
        return Named(stage, command.in, placement);
    *placement = 0;
    if (stage.placements() == 1)
        return "";
    if (stage.placements() == 0)
        return Format("'%s' reads a gauge, and %s places none", type.name, stage.window_name().c_str());
    // With gauge00 and gauge01 placed, the refusal suggests the command's own line followed by "in
    // gauge00".
    return Format("'%s' reads one gauge, and %s places %d (%s): name one, as in '%s in %s'", type.name,
                  stage.window_name().c_str(), int(stage.placements()), Keys(stage).c_str(),
                  ScenarioLine(command).c_str(), stage.key(0).c_str());
}

std::vector<uint32_t> VariablesNamed(const ScenarioStage& stage)
{
    // The set keeps each number once, in ascending order, however many gauges name it.
    std::set<uint32_t> named;
    for (size_t i = 0; i < stage.placements(); ++i)
        for (uint32_t number : VariablesNamed(stage.gauge(i).gauge()))
            named.insert(number);
    return {named.begin(), named.end()};
}

const char* StageEventCsvHeader(const ScenarioStage& stage)
{
    return stage.panel() ? PanelEventCsvHeader : EventCsvHeader;
}

std::string StageEventCsvLine(const ScenarioStage& stage, size_t index)
{
    // On a gauge alone the placement is 0 and its key is "", so the line carries no placement.
    const PanelKeyEvent sent = stage.key_event(index);
    return KeyEventCsvLine(sent.event, stage.key(sent.placement));
}
