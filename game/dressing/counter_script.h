#pragma once
// CounterScript: stamps the first run. On creation, when "sysTime" is missing, it stores the
// current time in the store's 64-bit date form (the UTC tick count with the kind bit), as the
// decimal text every reader of the key expects. A stamp already there is never rewritten.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class Text;

class CounterScript : public Component {
public:
    Ref<Text> Timer;  // the countdown display; this component does not write it

    void onCreate() override;
};

}  // namespace ks
