// panel_description.h: a panel configuration printed for `describe`: each
// window (number, title, size, background, pixel size, its other keys),
// each placement as written and as resolved (module file, gauge, box in
// window units and in pixels), then every problem and every warning as
// FILE:LINE: message.
//
// Usage:
//   DescribePanel(panel, stdout);  // after ReadPanelConfig and ResolvePanel
//   return panel.ProblemCount() ? ExitFailed : ExitOk;  // warnings too with --strict
#pragma once

#include <stdio.h>

#include "gauge_host/panel/panel_config.h"

void DescribePanel(const PanelConfig& panel, FILE* out);
