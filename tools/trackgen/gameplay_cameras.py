"""The gameplay scene's cameras, light and camera rigs: the bike's chase camera (with the bike
HUD it drives), the quad bike's chase camera, the minimap, and the keyboard and gamepad driver."""
from hud_canvas import bike_hud_references, quad_bike_hud_references


def scene_cameras(root):
    hud = f"{root}/ObjectReferences/Canvas"
    bike_camera = {"type": "BikeCamera", "smooth": 0.25, "distance": 6.5, "height": 1.8, "Angle": 20,
                   "lap_manager": f"{root}/LapManager", **bike_hud_references(hud)}
    return [
        # The race's win view hides this object; the two chase cameras below film the race.
        {"name": "MainCamera"},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]},
        # Dust, brake smoke, nitro flames and crash sparks on every racer's motorcycle.
        {"name": "RaceEffects", "components": [{"type": "RaceEffects"}]},
        {"name": "BikeCamera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fieldOfView": 50, "far": 3000}, bike_camera, {"type": "AudioListener"}]},
        {"name": "AtvCamera", "tag": "MainCamera", "active": False, "components": [
            {"type": "Camera", "fieldOfView": 55, "far": 3000},
            {"type": "CarChaseCamera", "distance": 6, "height": 2.2, "lapManager": f"{root}/LapManager"},
            {"type": "QuadBikeHud", **quad_bike_hud_references(hud)},
            {"type": "AudioListener"}]},
        {"name": "MiniMap", "components": [{"type": "MiniMapWidget", "followSpawnedPlayer": True, "size": 70,
                                            "viewport": [0.805, 0.585, 0.18, 0.25], "area": f"{hud}/MiniMapArea"}]},
        {"name": "DrivingInput", "components": [{"type": "PlayerDrivingInput", "bikeCamera": f"{root}/BikeCamera",
                                                 "atvCamera": f"{root}/AtvCamera",
                                                 "hudController": f"{root}/ObjectReferences"}]},
    ]
