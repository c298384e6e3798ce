#pragma once
// BannerDummyBar: the placeholder strip under the banner. It lives for the whole run, and only
// the first one does: every scene may carry one, and copies kept alive would pile up.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class BannerDummyBar : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

    static Ref<BannerDummyBar> instance;
};

}  // namespace ks
