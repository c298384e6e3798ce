"""The gameplay scene's dressing of a race level: the three skies (each a RenderSettings naming
its light rig), the three suns, the weather effects, and the WeatherAndSkyBoxManager that picks
them from the level table."""
from levels import LIGHT_NAMES, WEATHER_NAMES

# The sun's place in the sky for each rig (the rigs colour it; see engine/render/light_rig.cpp):
# high by day, low in the west at dusk, the moon high at night. The day sun is the scene's "Sun".
SUN_ROTATIONS = {"dusk": [14, -62, 0], "night": [58, 40, 0]}

# Ground textures per level (TexrtureChanger): grass, dirt, sand.
GROUND_TEXTURES = ["generated/textures/grass.png", "generated/textures/dirt.png", "generated/textures/sand.png"]


def rain():
    """Streaks falling ahead of the camera, with the wet, overcast look laid over the sky."""
    drops = {"name": "Drops", "rotation": [90, 0, 0], "components": [
        {"type": "CameraWeather", "ahead": 9, "above": 8},
        {"type": "ParticleSystem", "looping": True, "duration": 5, "emissionRate": 1400, "lifetime": 0.75,
         "lifetimeVariation": 0.2, "speed": 17, "speedVariation": 0.15, "spreadAngle": 4, "emitterRadius": 13,
         "gravity": 0, "startSize": 0.45, "endSize": 0.45, "startColor": "#d0dcefb0", "endColor": "#d0dcef60",
         "maxParticles": 1800, "texture": "generated/textures/rain.png"}]}
    return {"name": "Rain", "active": False, "components": [{"type": "WeatherLook", "wetness": 0.85, "fogScale": 0.5}],
            "children": [drops]}


def fog():
    return {"name": "Fog", "active": False, "components": [{"type": "WeatherLook", "fogScale": 0.2, "wetness": 0.2}]}


def level_dressing(root):
    here = f"{root}/Dressing"
    skies = [{"name": name.capitalize(), "active": False,
              "components": [{"type": "RenderSettings", "lightRig": k}]} for k, name in enumerate(LIGHT_NAMES)]
    suns = [{"name": name.capitalize(), "active": False, "rotation": rotation,
             "components": [{"type": "DirectionalLight"}]} for name, rotation in SUN_ROTATIONS.items()]
    weathers = [{"name": "Clear", "active": False}, rain(), fog()]
    assert [w["name"].lower() for w in weathers] == WEATHER_NAMES
    sky_paths = [f"{here}/Skies/{name.capitalize()}" for name in LIGHT_NAMES]
    weather_paths = [f"{here}/Weather/{w['name']}" for w in weathers]
    manager = {"type": "WeatherAndSkyBoxManager", "levelManager": root,
               "Skyboxes": sky_paths, "Super_Skyboxes": sky_paths,
               "DayAndNightLight": [f"{root}/Sun"] + [f"{here}/Suns/{name.capitalize()}" for name in SUN_ROTATIONS],
               # One set of weather effects follows whichever camera films: the intro's shows it at
               # once, the race's (the same set) 4 s later; the finish camera needs none of its own.
               "Env1CamWeathers": weather_paths, "Weathers": weather_paths}
    return {"name": "Dressing", "components": [manager], "children": [
        {"name": "Skies", "children": skies}, {"name": "Suns", "children": suns},
        {"name": "Weather", "children": weathers}]}


def ground_texture_changer():
    return {"type": "TexrtureChanger", "groundTexture": GROUND_TEXTURES}
