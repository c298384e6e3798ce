"""The gameplay scene's cameras, light and camera rigs."""


def scene_cameras(root):
    return [
        {"name": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60, "far": 3000},
                                              {"type": "RaceFollowCamera"}, {"type": "AudioListener"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]},
        {"name": "BikeCamera"}, {"name": "AtvCamera", "active": False},
    ]
