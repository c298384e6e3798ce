#pragma once
// PreemptANRs: starts the main-thread watchdog once at launch and keeps its object for the run.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class PreemptANRs : public Component {
public:
    void onStart() override;
#ifndef NDEBUG
    // Debug builds only: starts the watchdog and stalls the main thread to show its report.
    void OnTestButtonClicked();
#endif
};

}  // namespace ks
