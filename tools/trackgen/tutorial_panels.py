"""The first race's lesson: its instruction panel (pages read one after another) and the kick
instruction, on a canvas of their own above the HUD, and the two components that run them."""
from gameplay_hud import focus_scope
from ui_widgets import PRESS_DEPTH, face, panel, text

GO, KICK = "#2fae4f", "#e8552a"

# Each page: its title, what to do on a touch screen, and the same with keys and a pad.
PAGES = [("YOUR FIRST RACE", "Hold GAS to ride and BRAKE to slow down.", "Keys: W / S.   Pad: A / X."),
         ("STEER", "Lean into the bends with the < and > buttons.", "Keys: A / D or the arrows.   Pad: left stick."),
         ("NITRO", "Press NITRO for a burst of speed on the straights.", "Keys: Shift or N.   Pad: RB."),
         ("KICK", "A rider beside you can be kicked off: press KICK on the side they ride.",
          "Keys: Z kicks left, X kicks right.   Pad: LB / B.")]


def ok_button(name, label, target, component, op, color, position=(0, -230)):
    size = (420, 120)
    return {"name": name, "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": list(position), "sizeDelta": list(size)}, face(color),
        {"type": "Button", "onClick": [{"target": target, "component": component, "op": op}],
         "pressedDepth": PRESS_DEPTH}],
        "children": [text("Label", label, size=list(size), font=56)]}


def tutorial(root):
    here = f"{root}/Tutorial"
    canvas = f"{here}/Canvas"
    instruction = f"{canvas}/InstructionPanel"
    kick = f"{canvas}/KickPanel"
    pages = [{"name": f"Step {k}", "active": k == 0, "children": [
        text("Number", f"{k + 1} / {len(PAGES)}", position=(0, 290), size=(400, 50), font=34, color="#c8d2e0"),
        text("Title", title, position=(0, 200), size=(1300, 120), font=96, color="#ffd21f"),
        text("Touch", touch, position=(0, 50), size=(1400, 80), font=48),
        text("Keys", keys, position=(0, -60), size=(1400, 60), font=36, color="#9fd8ff")]}
        for k, (title, touch, keys) in enumerate(PAGES)]
    instruction_panel = focus_scope(panel("InstructionPanel", pages + [
        ok_button("Ok", "OK", here, "TutorialManager", "OnClickokBtnTutorial", GO)],
        color="#00000080", card_size=(1560, 760), card_position=(0, 20)), f"{instruction}/Ok")
    # High on the screen: the two riders side by side stay in sight under it.
    kick_panel = focus_scope(panel("KickPanel", [
        text("Title", "KICK HIM OFF!", position=(0, 370), size=(1200, 110), font=88, color="#ffd21f"),
        text("Hint", "A rider has drawn up on your left. Kick now!", position=(0, 275), size=(1300, 70), font=44),
        text("Keys", "Keys: Z.   Pad: LB.   Or press KICK.", position=(0, 210), size=(1300, 50), font=32,
             color="#9fd8ff"),
        ok_button("Ok", "KICK!", here, "TutorialManager_New", "HideTutorial", KICK, position=(0, 110))],
        color="#00000030", card_size=(1300, 440), card_position=(0, 250)), f"{kick}/Ok")
    hud = f"{root}/ObjectReferences/Canvas"
    return {"name": "Tutorial", "components": [
        {"type": "TutorialManager", "tutorialPanel": instruction, "okBtnTutorial": f"{instruction}/Ok",
         "steps": [f"{instruction}/Step {k}" for k in range(len(PAGES))]},
        {"type": "TutorialManager_New", "objectReference": root, "myCode": root,
         "myEnemy": "opponents/TutorialOpponent", "tutorialPanel": kick, "okBtnTutorialPanel": f"{kick}/Ok",
         "kickBtn": f"{hud}/KickBtn", "stickIndicator": f"{hud}/StickImage"}],
        "children": [{"name": "Canvas", "components": [
            {"type": "Canvas", "sortOrder": 6, "referenceResolution": [1920, 1080]},
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
            "children": [instruction_panel, kick_panel]}]}
