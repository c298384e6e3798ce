"""The gameplay scene's "ObjectReferences" object: the HUD controller, its reference bag, the HUD
canvas, the exclusive panels and the result panels."""
from hud_canvas import driving_canvas
from ui_widgets import panel, stretch, text


def object_references(root):
    ui = f"{root}/ObjectReferences"
    hud = f"{ui}/Canvas"
    panels = [f"{ui}/Panels/{n}" for n in ["Hud", "Dismissed", "Spare", "RatePrompt", "Pause", "Spare2", "VideoFailed"]]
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
                  "complete_positions": f"{results}/LevelComplete/Positions",
                  "fail_positions": f"{results}/LevelFail/Positions",
                  "NotEnoughCoins": f"{ui}/NotEnoughCoins",
                  "buttons_control": f"{hud}/BikeControls", "quadBike_ControlCanvas": f"{hud}/AtvControls",
                  "atvNosBtn": f"{hud}/AtvNosButton", "shieldBtn": f"{hud}/ShieldButton"}
    ui_controller = {"type": "UIController", "enabled": False, "panels": panels,
                     "gameplay_panels": [f"{hud}/PositionText", f"{hud}/LapText", f"{hud}/TimeText",
                                         f"{hud}/Checkpoints", f"{hud}/Buttons"],
                     "checkpoint_text": [f"{hud}/Checkpoints/Racer {k}" for k in range(4)],
                     "reward_objective": ["New tracks are open in the track menu!",
                                          "A new game mode is open!", "Vehicle upgrades are open in the garage!"],
                     "reward_text": f"{ui}/RewardNotice/Text",
                     "levelComplete": f"{results}/LevelComplete"}

    def positions():
        return {"name": "Positions", "children": [{"name": f"Row {k}", "active": False} for k in range(6)]}

    return {"name": "ObjectReferences", "components": [ui_controller, ui_manager], "children": [
        driving_canvas(hud),
    {"name": "Panels", "components": [{"type": "Canvas", "sortOrder": 1}, stretch()], "children": [
            {"name": "Hud", "components": [stretch()]},
            panel("Dismissed", []), panel("Spare", []),
            panel("RatePrompt", [text("Ask", "Enjoying the ride? Rate us!", font=56)]),
            panel("Pause", [text("Title", "PAUSED", font=90)]), panel("Spare2", []),
            panel("VideoFailed", [text("Title", "Video Not Available", font=56)])]},
        {"name": "Results", "components": [{"type": "Canvas", "sortOrder": 2}, stretch()], "children": [
            panel("LevelComplete", [
                text("Title", "LEVEL COMPLETE", position=(0, 330), size=(1000, 110), font=90, color="#ffd21f"),
                text("PlaceLine", position=(0, 200), size=(1000, 90), font=64),
                text("PlaceDigits", position=(-300, 60), font=80), text("PlaceBadge", position=(300, 60), font=80),
                text("LevelNumber", position=(0, -60)), text("Cash", position=(0, -160), font=64, color="#ffe680"),
                text("RaceTime", position=(0, -260)), positions()]),
            panel("LevelFail", [
                text("Title", "LEVEL FAILED", position=(0, 300), size=(1000, 110), font=90, color="#ff5040"),
                text("Cash", position=(0, -40), font=56, color="#ffe680"), text("RaceTime", position=(0, -140)),
                positions()]),
            panel("LevelComplete1", [text("Title", "KNOCKOUT COMPLETE", size=(1000, 110), font=90, color="#ffd21f")]),
            panel("LevelFail1", [text("Title", "KNOCKED OUT", size=(1000, 110), font=90, color="#ff5040")])]},
        {"name": "RewardNotice", "active": False, "components": [{"type": "Canvas", "sortOrder": 3}, stretch()],
         "children": [text("Text", position=(0, -300), size=(1400, 90), font=48, color="#aaeeff")]},
        {"name": "NotEnoughCoins", "active": False}]}
