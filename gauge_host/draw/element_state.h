// element_state.h: what the host keeps for each element between frames,
// and how the frame is to be viewed. Filled by the placed gauge's services,
// read by the compositor.
#pragma once

#include <array>
#include <memory>

#include "gauge_host/draw/pixels.h"
#include "gauge_host/records/record_walk.h"

enum class Light { Day, Night };

struct View {
    double scale = 1;  // frame pixels per face pixel
    Light light = Light::Day;
    bool operator==(const View&) const = default;
};

struct ElementState {
    const ElementRecord* record = nullptr;
    // The element's bitmap, once installed; shared, so the state can be kept
    // as it was drawn without copying pixels.
    std::shared_ptr<const Picture> picture;
    // A string element's text as its callback last wrote it, copied out of
    // the buffer the callback writes into, which the placed gauge keeps.
    std::array<char, MaxStringChars + 1> text{};
    double value = 0;    // a needle's last callback value
    double degrees = 0;  // and the angle it gives
};
