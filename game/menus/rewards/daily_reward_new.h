#pragma once
// DailyRewardNew: the seven-day gift of the main menu. On the first start of a new calendar day
// (the player's local time) it shows its panel with the day of the streak; a claim credits that
// day's coins, stores the date and advances the streak. After the seventh gift the panel still
// comes once a day but gives nothing.
#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Text;
class CoinFlyIn;

class DailyRewardNew : public Component {
public:
    void onStart() override;

    // The claim button: credits the day's gift (days 1 to 7), stores the date, advances "Day",
    // hides the gift panel and shows the notice.
    void OnClickClaim();
    // Hides the gift panel.
    void onRewardCompleted();
    // Hides the notice (its OK button), so the menu under it takes presses again.
    void closeNotice();

    // Coins of gift `day` (1 to 7); 0 for any other day.
    static int giftFor(int day);

    Ref<SceneObject> DailyRwdPanel;
    Ref<SceneObject> notifypanel;
    Ref<Text> daytxt;
    Ref<Text> notifytxt;
    // Where the credited coins fly from (the claim button); empty: no flight.
    Ref<SceneObject> coinSource;
    Ref<CoinFlyIn> coinFly;

    DateTime DateTimeLast;
    DateTime DateTimeNow;

private:
    std::string nowAsText() const;
};

}  // namespace ks
