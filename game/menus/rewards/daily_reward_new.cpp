/*
 * Decides once per start whether a gift is due, by comparing the stored stamp's calendar date with
 * today's, and pays it when claimed. LastDateTime and Day in the settings store are the whole
 * state: onStart reads them, and OnClickClaim moves both on together with the coins. Skipped days
 * do not reset Day, so the gifts continue where they stopped.
 */
#include "game/menus/rewards/daily_reward_new.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/rewards/coin_fly_in.h"

namespace ks {

namespace {
constexpr int kGifts[7] = {2000, 2500, 4000, 2500, 3000, 3500, 4000};
}

// Days count from 1 and the table from 0, so day 3 reads kGifts[2], which is 4000; days 0 and 8
// give 0.
int DailyRewardNew::giftFor(int day) { return day >= 1 && day <= 7 ? kGifts[day - 1] : 0; }

// The UTC offset is stored with the time, so the stamp can later be read back as the local date it
// was taken on.
std::string DailyRewardNew::nowAsText() const {
    const Clock& clock = engine().clock();
    return toIsoText(clock.localNow(), clock.localOffsetMinutes());
}

void DailyRewardNew::onStart() {
    SettingsStore& store = engine().store();
    DateTimeNow = engine().clock().localNow();
    if (store.hasKey(keys::LastDateTime)) {
        const std::string stored = store.getString(keys::LastDateTime);
        if (auto parsed = parseIsoText(stored)) {
            DateTimeLast = parsed->local();
            // Calendar dates of the local time each was taken in: a claim late on 31 January
            // brings the gift back on the morning of 1 February.
            if (DateTimeNow.startOfDay() > DateTimeLast.startOfDay()) show(DailyRwdPanel, true);
        } else {
            // A date we cannot read must not cost the player a day's gift; the streak stays.
            Log::warning("DailyRewardNew: unreadable LastDateTime \"" + stored + "\", the gift is offered");
            // The next claim overwrites the unreadable text with a fresh stamp.
            show(DailyRwdPanel, true);
        }
    } else {
        store.setString(keys::LastDateTime, nowAsText());
        store.setInt(keys::Day, 1);
        store.save();
        show(DailyRwdPanel, true);
    }
    // Read after the branches above, so a first run already shows the 1 just stored.
    if (Text* text = daytxt.get()) text->setText("Day " + std::to_string(store.getInt(keys::Day, 0)));
}

// With Day at 7 and 1000 coins, a claim leaves 5000 coins and Day at 8. The next claim finds no
// gift and just plays the click.
void DailyRewardNew::OnClickClaim() {
    SettingsStore& store = engine().store();
    const int day = store.getInt(keys::Day, 0);
    if (const int coins = giftFor(day); coins > 0) {
        store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS, 0) + coins);
        if (Text* text = notifytxt.get()) text->setText("You Got " + std::to_string(coins) + " Daily Reward Cash");
        if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound("MoneyCollect");
        if (CoinFlyIn* fly = coinFly.get()) fly->flyFrom(coinSource.get());
    } else {
        playClick();
    }
    // The date is stamped even when there was no gift; otherwise the panel would return on every
    // start that day.
    store.setString(keys::LastDateTime, nowAsText());
    store.setInt(keys::Day, day + 1);
    // Every claim is saved at once: a gift credited and then lost to a crash would come again.
    store.save();
    show(DailyRwdPanel, false);
    show(notifypanel, true);
}

// Pays and stores nothing; that happens in OnClickClaim.
void DailyRewardNew::onRewardCompleted() { show(DailyRwdPanel, false); }

void DailyRewardNew::closeNotice() {
    playClick();
    show(notifypanel, false);
}

// The two DateTime fields are not registered, as onStart works them out afresh.
KS_REGISTER_COMPONENT(DailyRewardNew) {
    type.field("DailyRwdPanel", &DailyRewardNew::DailyRwdPanel)
        .field("notifypanel", &DailyRewardNew::notifypanel)
        .field("daytxt", &DailyRewardNew::daytxt)
        .field("notifytxt", &DailyRewardNew::notifytxt)
        .field("coinSource", &DailyRewardNew::coinSource)
        .field("coinFly", &DailyRewardNew::coinFly)
        .op("OnClickClaim", &DailyRewardNew::OnClickClaim)
        .op("onRewardCompleted", &DailyRewardNew::onRewardCompleted)
        .op("closeNotice", &DailyRewardNew::closeNotice);
}

}  // namespace ks
