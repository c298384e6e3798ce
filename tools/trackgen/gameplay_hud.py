"""The gameplay scene's "ObjectReferences" object: the HUD controller, its reference bag, the HUD
canvas, the exclusive panels (pause, rate prompt, video notice) and the result panels.

Laid out on the 1920x1080 reference canvas around the centre, so the panels stay whole and
readable from 1280x720 to 2560x1080."""
from hud_canvas import driving_canvas
from ui_widgets import PRESS_DEPTH, face, panel, rect, stretch, text
from multiplayer_opponents import RIVALS

RESUME, LEAVE, GO, DOUBLE, TOGGLE = "#2fae4f", "#26324a", "#e8552a", "#d9a21b", "#3a4660"


def button(name, label, ui, op, arg=None, position=(0, 0), size=(360, 110), color=LEAVE, font=48,
           start_offset=None, children=()):
    call = {"target": ui, "component": "UIController", "op": op}
    if arg is not None:
        call["arg"] = arg
    o = {"name": name, "components": [rect(position=position, size=size), face(color),
                                      {"type": "Button", "onClick": [call], "pressedDepth": PRESS_DEPTH}],
         "children": [text("Label", label, size=list(size), font=font)] + list(children)}
    if start_offset:
        o["position"] = [start_offset[0], start_offset[1], 0]
    return o


def named(name, label, ui, arg=None, **kw):
    """A button of the HUD's named-button dispatcher; its name, lower-cased, unless `arg` is given."""
    return button(name, label, ui, "btnEvents", arg or name.lower(), **kw)


def toggle(name, label, ui, arg, x):
    """A pause-panel toggle: its caption above, its state ("ON" / "OFF") below."""
    size = (340, 120)
    return {"name": name, "components": [rect(position=(x, -250), size=size), face(TOGGLE),
                                         {"type": "Button", "pressedDepth": PRESS_DEPTH,
                                          "onClick": [{"target": ui, "component": "UIController", "op": "btnEvents",
                                                       "arg": arg}]}],
            "children": [text("Label", label, position=(0, 22), size=(340, 60), font=44),
                         text("State", "ON", position=(0, -30), size=(340, 44), font=34, color="#ffd21f")]}


def marker(name, x, active):
    o = {"name": name, "components": [rect(position=(x, -328), size=(300, 14)), face("#ffd21f")]}
    if not active:
        o["active"] = False
    return o


def focus_scope(o, first=None, back=None):
    """Keeps the keyboard and pad focus on a panel while it is shown, starting on `first` (else its top-left
    button); Esc, Backspace and the pad's B press `back` when given."""
    scope = {"type": "FocusScope"}
    if first:
        scope["firstSelected"] = first
    o["components"].append(scope)
    if back:
        o["components"].append({"type": "BackAction", "onBack": [{"target": back, "component": "Button", "op": "click"}]})
    return o


def pause_panel(ui):
    pause = f"{ui}/Panels/Pause"
    o = panel("Pause", [
        text("Title", "PAUSED", position=(0, 360), size=(1000, 140), font=110, color="#ffd21f"),
        named("Resume", "RESUME", ui, position=(0, 190), size=(560, 120), color=RESUME, font=56),
        named("Retry", "RETRY", ui, position=(0, 50), size=(560, 110)),
        named("Home", "HOME", ui, position=(0, -80), size=(560, 110)),
        toggle("Music", "MUSIC", ui, "music", -570),
        toggle("Sound", "SOUND", ui, "sound", -190),
        named("Buttons", "BUTTONS", ui, arg="button", position=(190, -250), size=(340, 120), color=TOGGLE, font=44),
        named("Tilt", "TILT", ui, position=(570, -250), size=(340, 120), color=TOGGLE, font=44),
        marker("ButtonMarker", 190, True), marker("TiltMarker", 570, False),
        text("ControlsCaption", "CONTROLS", position=(380, -165), size=(720, 44), font=32, color="#c8d2e0"),
        text("AudioCaption", "AUDIO", position=(-380, -165), size=(720, 44), font=32, color="#c8d2e0"),
        text("KeysHint", "Arrows move, Enter presses, Esc resumes", position=(0, -400), size=(1200, 44), font=30,
             color="#c8d2e0")],
        color="#00000090", card_size=(1620, 960), card_position=(0, -10))
    return focus_scope(o, f"{pause}/Resume")


def stat(name, caption, x, y, color="#ffffff"):
    """A result figure with its caption above it: the code writes only the figure."""
    return [text(f"{name}Caption", caption, position=(x, y + 75), size=(300, 44), font=32, color="#c8d2e0"),
            text(name, position=(x, y), size=(300, 100), font=72, color=color)]


def clear_slot(name):
    return {"name": name, "active": False, "components": [stretch()]}


RISE = (0, -260)  # where the result buttons start before they rise into place


def result_buttons(ui, entries, y):
    """A row of result buttons centred on the panel."""
    gap = 40
    # Five buttons still fit the 1920-wide canvas with a margin.
    width = min(360, (1800 - gap * (len(entries) - 1)) // len(entries))
    left = -((len(entries) - 1) * (width + gap)) / 2
    return [button(name, label, ui, op, arg, position=(left + k * (width + gap), y), size=(width, 110),
                   color=color, start_offset=RISE)
            for k, (name, label, op, arg, color) in enumerate(entries)]


def entrance(panel_path, names):
    """The panel's entrance: its buttons rise one after another onto the panel's own origin."""
    return {"type": "UiCompletePanelAnimator", "ObjectstoAnimate": [f"{panel_path}/{n}" for n in names],
            "Objectsposes": [f"{panel_path}/Landing"] * len(names)}


def with_entrance(o, panel_path, names):
    o["components"].append(entrance(panel_path, names))
    o["children"].append({"name": "Landing"})
    return o


def free_ride_ads(root, ui, free_ride):
    """The free ride's timed interstitial: a dimmed screen with its "Ads Showing in" countdown, and
    the panel with a continue button that the game waits behind after the ad (AdsPanel). The ad
    covers the phone's call screen and, after the map trigger's ad, puts the bike back at its reset
    point; after every ad the bike's steering is centred."""
    ads = f"{ui}/FreeRideAds"
    after = panel("AfterAds", [
        text("Title", "Thanks for watching!", position=(0, 90), size=(1200, 90), font=64),
        {"name": "Continue", "components": [
            rect(position=(0, -70), size=(420, 120)), face(RESUME),
            {"type": "Button", "onClick": [{"target": ads, "component": "AdsPanel", "op": "AfterAdsPanel_button"}],
             "pressedDepth": PRESS_DEPTH}],
         "children": [text("Label", "CONTINUE", size=[420, 120], font=52)]}],
        card_size=(1100, 380), card_position=(0, 10))
    # Above the free ride's own canvas: the countdown and the continue panel cover a mission offer.
    return {"name": "FreeRideAds", "components": [
        {"type": "Canvas", "sortOrder": 7}, stretch(),
        {"type": "AdsPanel", "Bg": f"{ads}/Bg", "AdsText": f"{ads}/AdsText", "AfterAdsPanel": f"{ads}/AfterAds",
         **({"callPanel": f"{root}/FreeRide/Canvas/IncomingCall"} if free_ride else {}),
         "resetVehicle": [{"target": f"{root}/BikeCamera", "component": "BikeCamera", "op": "reset"}],
         "centreSteering": [{"target": f"{root}/BikeCamera", "component": "BikeCamera", "op": "bikesteerup"}]}],
        "children": [{"name": "Bg", "active": False, "components": [stretch(), {"type": "UiImage", "color": "#000000a0"}]},
                     text("AdsText", "Ads Showing in 3 Seconds", active=False, size=(1400, 110), font=72),
                     after]}


def thrown_stick():
    """The super-hero races' stick, kept with the HUD that throws it (so every scene with this HUD
    has one): put away (hidden and kinematic) until thrown. Its own layer (13) meets only the
    opponents and the road; an opponent it strikes loses its rider."""
    return {"name": "Stick", "tag": "stick", "layer": 13, "active": False, "components": [
        # It flies point first, like a thrown spear: its turning is frozen.
        {"type": "RigidBody", "mass": 40, "isKinematic": True, "drag": 0.05, "constraints": (1 << 4) | (1 << 5) | (1 << 6)},
        {"type": "BoxCollider", "size": [0.6, 1.2, 2.2]},
        {"type": "ProceduralMesh", "shape": "Box", "size": [0.22, 0.22, 2.2]},
        {"type": "MeshRenderer", "color": "#ffc83a"}]}


def object_references(root, free_ride=False):
    """The HUD, its panels and results; `free_ride` when the scene carries the free-ride map, whose
    call screen the ad panel covers."""
    ui = f"{root}/ObjectReferences"
    hud = f"{ui}/Canvas"
    slots = f"{ui}/Panels"
    pause = f"{slots}/Pause"
    panels = [f"{slots}/{n}" for n in ["Hud", "Dismissed", "Spare", "RatePrompt", "Pause", "Spare2", "VideoFailed"]]
    results = f"{ui}/Results"
    ui_manager = {"type": "UIManager",
                  "position_text": f"{hud}/PositionText", "lap_text": f"{hud}/LapText",
                  "time_text": f"{hud}/TimeText", "initleveltxt": f"{hud}/LevelText",
                  "lapUI": f"{hud}/LapText", "wrong_direction": f"{hud}/WrongDirection",
                  "p1txt": f"{results}/LevelComplete/PlaceLine", "p2txt": f"{results}/LevelComplete/PlaceDigits",
                  "p3txt": f"{results}/LevelComplete/PlaceBadge", "leveltxt": f"{results}/LevelComplete/LevelNumber",
                  "cash_text": f"{results}/LevelComplete/Cash", "complete_level_text": f"{results}/LevelComplete/RaceTime",
                  "fail_cash_text": f"{results}/LevelFail/Cash", "fail_level_text": f"{results}/LevelFail/RaceTime",
                  "LevelComplete": f"{results}/LevelComplete", "LevelFail": f"{results}/LevelFail",
                  "LevelComplete1": f"{results}/LevelComplete1", "LevelFail1": f"{results}/LevelFail1",
                  "LevelComplete_MultiPlayer": f"{results}/LevelComplete_MultiPlayer",
                  "LevelFail_MultiPlayer": f"{results}/LevelFail_MultiPlayer",
                  "MultiPlayer_Win_loose": f"{results}/MultiPlayer_Win_loose",
                  "MultiPlayer_cash_text": f"{results}/LevelComplete_MultiPlayer/Figure/Cash",
                  "Coin_WinLose_Panel": f"{results}/MultiPlayer_Win_loose/Coins",
                  "Opponent_Name_multiPlayer": f"{results}/MultiPlayer_Win_loose/OpponentName",
                  "Opponent_Names_GP": RIVALS,
                  "Opponent_Image": f"{results}/MultiPlayer_Win_loose/OpponentFlag",
                  "complete_positions": f"{results}/LevelComplete/Positions",
                  "fail_positions": f"{results}/LevelFail/Positions",
                  "NotEnoughCoins": f"{ui}/NotEnoughCoins",
                  "tiltBtn": f"{pause}/Tilt", "simpleBtn": f"{pause}/Buttons",
                  "buttons_control": f"{hud}/BikeControls", "quadBike_ControlCanvas": f"{hud}/AtvControls",
                  "tilt_control": f"{hud}/TiltControls", "tiltSimpleBikeControls": f"{hud}/TiltBikeControls",
                  "tiltQuadBikeControls": f"{hud}/TiltAtvControls",
                  "atvNosBtn": f"{hud}/AtvNosButton", "shieldBtn": f"{hud}/ShieldButton"}
    ui_controller = {"type": "UIController", "enabled": False, "panels": panels,
                     "gameplay_panels": [f"{hud}/PositionText", f"{hud}/LapText", f"{hud}/TimeText",
                                         f"{hud}/Checkpoints", f"{hud}/Buttons", f"{root}/MiniMap"],
                     "checkpoint_text": [f"{hud}/Checkpoints/Racer {k}" for k in range(4)],
                     # Only what the player can reach today: CONTINUE rides the next level.
                     "reward_objective": ["Level 2 is open: press CONTINUE to ride it!",
                                          "Level 3 is open: press CONTINUE to ride it!",
                                          "Level 4 is open: press CONTINUE to ride it!"],
                     "reward_text": f"{ui}/RewardNotice/Text",
                     "stick": f"{ui}/Stick", "stick_image": f"{hud}/StickImage",
                     "levelComplete": f"{results}/LevelComplete",
                     "double_reward_btn": f"{results}/LevelComplete/DoubleReward",
                     "double_reward_btn_multiPlayer": f"{results}/LevelComplete_MultiPlayer/DoubleReward",
                     "butnImageSelected": f"{pause}/ButtonMarker", "tiltImageSelected": f"{pause}/TiltMarker",
                     "music_state_text": f"{pause}/Music/State", "sound_state_text": f"{pause}/Sound/State",
                     # The mud thrown on the screen and the road-sign warning (their canvas is below).
                     "Dirt_Effect": f"{ui}/Dressing/DirtEffect",
                     "directionalImage": f"{ui}/Dressing/DirectionSign",
                     "leftTurn": "generated/textures/sign_left.png", "rightTurn": "generated/textures/sign_right.png",
                     "BumpyRoad": "generated/textures/sign_bumps.png",
                     "rateUsUrl": "https://kickstand.example/store/kickstand",
                     "newGameUrl": "https://kickstand.example/store/more-games"}

    def positions():
        return {"name": "Positions", "children": [{"name": f"Row {k}", "active": False} for k in range(6)]}

    complete = f"{results}/LevelComplete"
    complete_buttons = [("Home", "HOME", "btnEvents", "home", LEAVE), ("Map", "LEVELS", "btnEvents", "map", LEAVE),
                        ("Retry", "RETRY", "btnEvents", "retry", LEAVE),
                        ("Continue", "CONTINUE", "btnEvents", "continue", RESUME),
                        ("DoubleReward", "DOUBLE x2", "showDoubleRewardedVideo", None, DOUBLE)]
    fail_buttons = [("Home", "HOME", "btnEvents", "home", LEAVE), ("Map", "LEVELS", "btnEvents", "map", LEAVE),
                    ("Retry", "RETRY", "btnEvents", "retry", GO)]
    knockout_won = [("Home", "HOME", "btnEvents", "home", LEAVE), ("Retry", "RETRY", "btnEvents", "retry", LEAVE),
                    ("Continue", "CONTINUE", "btnEvents", "continue", RESUME)]
    rematch = ("Retry", "REMATCH", "btnEvents", "retry", LEAVE)
    next_race = ("NextRace", "NEXT RACE", "NextRace_button", None, RESUME)
    duel_won = [("Home", "HOME", "btnEvents", "home", LEAVE), rematch, next_race,
                ("DoubleReward", "DOUBLE x2", "MultiPlayer_showDoubleRewardedVideo", None, DOUBLE)]
    duel_lost = [("Home", "HOME", "btnEvents", "home", LEAVE), rematch, next_race]
    knockout_lost = [("Home", "HOME", "btnEvents", "home", LEAVE), ("Retry", "RETRY", "btnEvents", "retry", GO)]

    def result(name, children, entries, y, card, card_y):
        """A result panel on its card (`card` wide and high, centred `card_y` above the middle)."""
        path = f"{results}/{name}"
        return focus_scope(with_entrance(panel(name, children + result_buttons(ui, entries, y), card_size=card,
                                               card_position=(0, card_y)), path, [e[0] for e in entries]))

    return {"name": "ObjectReferences", "components": [ui_controller, ui_manager], "children": [
        driving_canvas(hud),
        {"name": "Panels", "components": [{"type": "Canvas", "sortOrder": 3}, stretch()], "children": [
            {"name": "Hud", "components": [stretch()]},
            # Slot 1 (after the rate prompt) and the spare slots cover nothing: whatever is under them stays readable.
            clear_slot("Dismissed"), clear_slot("Spare"),
            focus_scope(panel("RatePrompt", [
                text("Ask", "Enjoying the ride? Rate us!", position=(0, 120), size=(1200, 90), font=64),
                named("RateUs", "RATE", ui, arg="likeRate", position=(-220, -60), color=RESUME),
                named("Later", "LATER", ui, arg="dismissRate", position=(220, -60))],
                  card_size=(1100, 400), card_position=(0, 25)), back=f"{slots}/RatePrompt/Later"),
            pause_panel(ui), clear_slot("Spare2"),
            focus_scope(panel("VideoFailed", [
                text("Title", "Video Not Available", position=(0, 100), size=(1200, 90), font=64),
                named("Ok", "OK", ui, arg="notavailable", position=(0, -60), color=GO)],
                  card_size=(1300, 380), card_position=(0, 15)), back=f"{slots}/VideoFailed/Ok")]},
        {"name": "Results", "components": [{"type": "Canvas", "sortOrder": 2}, stretch()], "children": [
            result("LevelComplete", [
                text("Title", "LEVEL COMPLETE", position=(0, 360), size=(1200, 120), font=96, color="#ffd21f"),
                text("PlaceLine", position=(0, 250), size=(1000, 90), font=64),
                # The place is shown once, in its labelled box; the badge stays for the code that fills it.
                *stat("PlaceDigits", "PLACE", -480, 60), text("PlaceBadge", active=False),
                *stat("LevelNumber", "LEVEL", -160, 60), *stat("RaceTime", "TIME", 160, 60),
                *stat("Cash", "COINS WON", 480, 60, color="#ffe680"), positions()], complete_buttons, -360, (1860, 900), 2),
            result("LevelFail", [
                text("Title", "LEVEL FAILED", position=(0, 300), size=(1200, 120), font=96, color="#ff5040"),
                *stat("RaceTime", "TIME", -200, 20), *stat("Cash", "YOUR COINS", 200, 20, color="#ffe680"),
                positions()], fail_buttons, -330, (1400, 820), -12),
            result("LevelComplete1", [text("Title", "KNOCKOUT COMPLETE", position=(0, 160), size=(1200, 120), font=96,
                                           color="#ffd21f")], knockout_won, -200, (1400, 560), -17),
            result("LevelFail1", [text("Title", "KNOCKED OUT", position=(0, 160), size=(1200, 120), font=96,
                                       color="#ff5040")], knockout_lost, -200, (1300, 560), -17),
            # The one-opponent race: who crossed first, then the winner's or the loser's panel.
            panel("MultiPlayer_Win_loose", [
                text("Heading", "RACE OVER", position=(0, 300), size=(1200, 110), font=80, color="#c8d2e0"),
                text("PlayerWon", "YOU BEAT", active=False, position=(0, 160), size=(1200, 120), font=96,
                     color="#ffd21f"),
                text("OpponentWon", "YOU LOST TO", active=False, position=(0, 160), size=(1200, 120), font=96,
                     color="#ff5040"),
                text("OpponentName", position=(0, 30), size=(1000, 100), font=72),
                {"name": "OpponentFlag", "components": [rect(position=(0, -110), size=(180, 120)),
                                                        {"type": "UiImage", "color": "#ffffff"}]},
                text("Coins", "400", position=(0, -250), size=(600, 90), font=72, color="#ffe680")],
                  card_size=(1300, 740), card_position=(0, 30)),
            result("LevelComplete_MultiPlayer", [
                text("Title", "YOU WON THE RACE", position=(0, 300), size=(1200, 120), font=96, color="#ffd21f"),
                {"name": "Figure", "components": [rect(position=(0, 60), size=(700, 120))],
                 "children": [text("Cash", "400", size=(700, 120), font=96, color="#ffe680")]}], duel_won, -300,
                   (1700, 800), 2),
            result("LevelFail_MultiPlayer", [
                text("Title", "YOUR RIVAL WON", position=(0, 200), size=(1200, 120), font=96, color="#ff5040")],
                duel_lost, -200, (1400, 600), 2)]},
        # Under the panels and results: the mud splash over the whole screen, and the road sign
        # at the top of it.
        {"name": "Dressing", "components": [{"type": "Canvas", "sortOrder": 1}, stretch()], "children": [
            {"name": "DirtEffect", "components": [stretch()], "children": [
                {"name": "Mud", "active": False, "components": [
                    stretch(), {"type": "UiImage", "sprite": "generated/textures/mud_splash.png", "raycastTarget": False}]}]},
            {"name": "DirectionSign", "active": False, "components": [
                rect(anchor=(0.5, 1), position=(0, -220), size=(150, 150), pivot=(0.5, 0.5)),
                {"type": "UiImage", "raycastTarget": False}]}]},
        {"name": "RewardNotice", "active": False, "components": [{"type": "Canvas", "sortOrder": 4}, stretch()],
         "children": [text("Text", position=(0, -300), size=(1400, 90), font=48, color="#aaeeff")]},
        free_ride_ads(root, ui, free_ride),
        {"name": "NotEnoughCoins", "active": False, "components": [{"type": "Canvas", "sortOrder": 5}, stretch()],
         "children": [text("Text", "Not enough coins: a rematch costs 200", position=(0, 420), size=(1400, 80),
                           font=48, color="#ff8060")]},
        thrown_stick()]}
