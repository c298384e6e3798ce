"""The level table: 30 racing and 30 stunt levels."""
from content_io import write


def make_levels():
    levels = []
    for k in range(30):
        # The first five levels visit each circuit once, one lap each; the long ones come later.
        laps = 1 if k < 5 else (2 if k < 15 else 3)
        levels.append({"opponent": k % 3, "laps": laps, "trackNumber": k % 5,
                       "DayAndNightmode": (k // 5) % 2, "weather": (k // 3) % 3, "TrackStyle": (k // 10) % 3})
    stunt = [{"trackNumber": k % 5, "DayAndNightmode": (k // 4) % 2, "weather": (k // 6) % 3,
              "TrackStyle": (k // 10) % 3} for k in range(30)]
    write("tables/levels.json", {"comment": "30 racing and 30 stunt levels, indexed by \"SelectedLevel\".",
                                 "levels": levels, "stuntModeLevels": stunt})
