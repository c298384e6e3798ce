"""Small builders for UI objects in scene JSON."""

def rect(anchor=(0.5, 0.5), position=(0, 0), size=(300, 60), pivot=None):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, value="", active=True, anchor=(0.5, 0.5), position=(0, 0), size=(420, 70), font=40,
         align="MiddleCenter", color="#ffffff"):
    o = {"name": name, "components": [rect(anchor, position, size),
                                      {"type": "Text", "text": value, "fontSize": font, "alignment": align,
                                       "color": color, "bold": True}]}
    if not active:
        o["active"] = False
    return o


def panel(name, children, active=False, color="#000000b0"):
    return {"name": name, "active": active, "components": [stretch(), {"type": "UiImage", "color": color}],
            "children": children}
