// output_files.h: the files the host writes -- PNG frames, in folders made
// for them (MakeFolder, from file_bytes.h), and paths taken relative to an
// output folder.
//
// The pictures room, gauge_host/pictures/, holds frames as files: a frame
// written as a PNG (here), compared with a reference picture
// (frame_comparison.h), a run's animation written as it goes
// (scenario_animation.h).
#pragma once

#include <string>

#include "common/file_bytes.h"
#include "common/paths.h"
#include "gauge_host/draw/pixels.h"

// Creates the file's folder too.
bool WriteFramePng(const Frame& frame, const std::string& path, std::string* error);
