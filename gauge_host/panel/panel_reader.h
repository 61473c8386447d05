// panel_reader.h: reads a panel configuration file as panel systems of
// this generation read it, into PanelConfig.
//
// [section] headers and key=value lines; section and key names without
// case; "//" and ";" start a comment; values separated by commas, spaces
// around them allowed; LF or CRLF line ends (CR alone where a file has no
// LF); a UTF-8 byte order mark skipped. Every problem -- a malformed line or number, a name a panel
// system would not read, a key given twice, a window or gauge number
// skipped -- is one PanelProblem on its line. Where a panel system reads
// only the first of two same keys or sections, so does the reader.
#pragma once

#include <stddef.h>

#include <string>

#include "gauge_host/panel/panel_config.h"

constexpr size_t MaxPanelFileBytes = size_t(1) << 20;  // a panel configuration is a few kilobytes

void ParsePanelConfig(const std::string& path, const char* text, size_t size, PanelConfig* panel);

// Whether the file's bytes are text the reader takes: false with one line
// for a UTF-16 file (its byte order mark) or a NUL byte (PATH:LINE).
bool CheckPanelText(const std::string& path, const char* text, size_t size, std::string* error);

// The file read, checked (CheckPanelText) and parsed; false with one line
// naming it when it cannot be read, is larger than MaxPanelFileBytes or is
// no text.
bool ReadPanelConfig(const std::string& path, PanelConfig* panel, std::string* error);

// Whether the text's first section, before any other line but blanks and
// comments, is [Window Titles], [WindowNN] or [VCockpitNN]: a panel
// configuration, whatever its file is named.
bool FirstSectionIsWindow(const char* text, size_t size);

// Whether a command should take the file for a panel configuration, not a
// module: it is named panel.cfg (in any case), or its first section, within
// its first PanelHeadBytes, is a window. A file that cannot be read is a
// panel configuration only by its name.
constexpr size_t PanelHeadBytes = size_t(64) << 10;
bool IsPanelConfiguration(const std::string& path);
