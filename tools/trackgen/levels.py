"""The level table: 30 racing and 30 stunt levels."""
from content_io import write

# Each racing level's light rig ("DayAndNightmode": 0 day, 1 dusk, 2 night) and weather
# (0 clear, 1 rain, 2 fog), by level. The first levels are ridden by day in the dry; dusk, night,
# rain and fog come in as the career goes on, and the last levels mix them most.
LIGHT = [0, 0, 1, 0, 2, 1, 0, 2, 0, 1,
         2, 0, 1, 2, 0, 1, 2, 0, 1, 2,
         0, 2, 1, 2, 0, 1, 2, 2, 1, 2]
WEATHER = [0, 0, 0, 1, 0, 0, 2, 0, 1, 0,
           1, 0, 2, 0, 1, 0, 1, 2, 0, 1,
           2, 1, 0, 2, 1, 0, 1, 2, 1, 2]
LIGHT_NAMES = ["day", "dusk", "night"]
WEATHER_NAMES = ["clear", "rain", "fog"]


def make_levels():
    levels = []
    for k in range(30):
        # The first five levels visit each circuit once, one lap each; the long ones come later.
        laps = 1 if k < 5 else (2 if k < 15 else 3)
        levels.append({"opponent": k % 3, "laps": laps, "trackNumber": k % 5,
                       "DayAndNightmode": LIGHT[k], "weather": WEATHER[k], "TrackStyle": (k // 10) % 3})
    stunt = [{"trackNumber": k % 5, "DayAndNightmode": (k // 4) % 2, "weather": (k // 6) % 3,
              "TrackStyle": (k // 10) % 3} for k in range(30)]
    write("tables/levels.json", {"comment": "30 racing and 30 stunt levels, indexed by \"SelectedLevel\".",
                                 "levels": levels, "stuntModeLevels": stunt})
