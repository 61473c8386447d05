// describe_command.h: `gauge-host describe`, which runs no module code: a
// module's records as a tree (gauge_description.h), its bitmaps checked as
// run installs them and --areas drawn; or a panel configuration as a panel
// system reads it (panel_description.h), its modules read the same way.
#pragma once

#include "gauge_host/command_line/command_line.h"

// The exit status: ExitOk, or ExitBadInput with the line printed.
int DescribeModuleCommand(const Options& options);
// The exit status: ExitOk, ExitFailed when the panel has problems (each
// printed as FILE:LINE: ...), ExitBadInput when it cannot be read.
int DescribePanelCommand(const Options& options);
