"""The driving HUD canvas of the gameplay scene: what the player reads and presses while racing."""
from ui_widgets import rect, stretch, text


def driving_canvas(hud):
    return {"name": "Canvas", "active": False, "components": [{"type": "Canvas"}, stretch()], "children": [
            text("PositionText", "1/4", anchor=(0, 1), position=(40, -30), font=64, align="UpperLeft"),
            text("LapText", "1/1", anchor=(0, 1), position=(40, -120), font=44, align="UpperLeft"),
            text("TimeText", "00:00", anchor=(0.5, 1), position=(0, -30), font=52, align="UpperCenter"),
            text("LevelText", "1", anchor=(1, 1), position=(-40, -30), font=40, align="UpperRight"),
            text("WrongDirection", "WRONG WAY", active=False, position=(0, 200), font=72, color="#ff3030"),
            {"name": "Checkpoints", "components": [rect((0, 0.5), (40, 0), (220, 260))],
             "children": [text(f"Racer {k}", "0", anchor=(0, 1), position=(0, -60 * k), size=(220, 56),
                               font=32, align="MiddleLeft", color="#ffe680") for k in range(4)]},
            {"name": "ReadyStart", "components": [rect(size=(600, 300))],
             "children": [text(n, n, active=False, size=(600, 300), font=200, color="#ffd21f")
                          for n in ["3", "2", "1", "GO"]]},
            {"name": "Buttons", "children": [{"name": f"Button {k}"} for k in range(6)]},
            {"name": "NosButton"}, {"name": "AtvNosButton"}, {"name": "ShieldButton", "active": False},
            {"name": "BikeControls"}, {"name": "AtvControls", "active": False}]}
