#!/usr/bin/env python3
"""Writes the garage scenes: "VehicleSelection" (content/scenes/VehicleSelection.json, the simple
roster) and "Super VehicleSelection" (SuperVehicleSelection.json, the super roster).

Each is a lit showroom: the vehicles of the chosen kind come down one at a time onto a turntable
under a lamp truss, the camera glides over to a second stand for the riders and in close to a part
being upgraded. The vehicles, their paint and shape and the numbers beside the bars come from the
race's own rosters (tools/trackgen/player_templates.py), so the garage shows what the race drives.
The vehicle panel browses, buys, upgrades and plays; the rider panel browses, buys and trains
riders; before a race against one opponent the roulette draws the rival and takes the fee.

Run from the repository root: tools/content/make_garage_scenes.py [--out DIR].
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "trackgen"))

import make_menu_scenes as ui  # noqa: E402
from looks import BUILDS, PAINTS, SUPER_BUILDS, body, figure, rider_seat  # noqa: E402
from multiplayer_opponents import RIVALS  # noqa: E402  (the race names its opponent from the same list)
from player_templates import ROSTERS, SIMPLE_RIDERS, SUPER_RIDERS, upgrade_tables  # noqa: E402

GENERATOR = "tools/content/make_garage_scenes.py"
ui.GENERATOR = GENERATOR

VS = "Garage"
MP = "Canvas/Roulette"

# Vehicle prices by index (index 0 is every player's first vehicle). A purchase needs a balance
# above the price; two won races (2500 to 5000 coins each for a win) buy the second motorcycle and its first
# engine level.
SIMPLE_BIKE_PRICES = [0, 4000, 8000, 12000, 16000, 20000, 25000]
SIMPLE_QUAD_PRICES = [0, 4500, 9000, 14000]
SUPER_PRICES = [0, 10000, 18000, 26000]

SIMPLE_RIDER_NAMES = ["ALEX", "SAM", "JORDAN", "RIKU", "NOVA", "BRUNO"]
SUPER_RIDER_NAMES = ["THUNDERBOLT", "IRONCLAD", "CRIMSON FURY", "BLUE COMET"]
SIMPLE_RIDER_PRICES = [0, 2000, 4000, 6000, 8000, 10000]
SUPER_RIDER_PRICES = [0, 6000, 12000, 18000]

FLAGS = ["flag_red", "flag_blue", "flag_green", "flag_black"]

FAMILY_NAMES = {"sport": "SPORT", "cross": "MOTOCROSS", "cruiser": "CRUISER", "cafe": "CAFE RACER",
                "rally": "RALLY RAID", "chopper": "CHOPPER", "hyper": "HYPERSPORT", "quad": "TRAIL QUAD",
                "quadsport": "SPORT QUAD", "quadrace": "RACE QUAD", "cargo": "WORK QUAD"}

# World layout: the vehicle stand at the origin, the rider stand to its right.
STAND = [0, 0, 0]
RIDER_STAND = [9, 0, 0]
UP = [0, 2.6, 0]  # where a hidden vehicle waits above the stand (it comes down when shown)
DOWN = [0, 0.12, 0]  # on the turntable
SHOWN_FACING = [0, 150, 0]


def part_prices(k):
    """Entry L is the price of reaching level L (entry 0 is never paid)."""
    return [0, 600 + 200 * k, 1200 + 300 * k, 2000 + 500 * k, 3500 + 700 * k]


def ratings(values, best):
    """The ratings a bar shows per level: the bar's fill is (p + 40) / 140, so p is chosen for the
    fill to be the value's share of the roster's best at the top level."""
    return [round(max(-40.0, 140.0 * v / best - 40.0), 1) for v in values]


def roster_tables(rows):
    tables = [upgrade_tables(engine, speed, brake, step) for _, _, _, _, _, engine, speed, brake, step in rows]
    best = [max(t[i][3] for t in tables) for i in range(3)]
    return tables, best


def vehicle_display(name, shape, paint):
    return {"name": name, "position": UP, "active": False,
            "components": [{"type": "RotateBike", "speed": 30}], "children": [body(shape, paint)]}


def rider_display(k, suit, build, helmet):
    stripe = "#d7261e" if suit in ("#e8e8e4", "#c0c0c0") else "#f5f5f5"
    return {"name": f"Rider{k}", "active": False, "position": [0, 0.12, 0],
            "components": [{"type": "RotateBike", "speed": 24}],
            "children": [body("sport", "#3a3f47"),
                         {"name": "Figure", "position": rider_seat("sport"),
                          "components": [figure(suit, helmet, stripe, build)]}]}


def lamp_truss(centre):
    """The lamps over a stand: a dark truss holding three warm lamps aimed at the turntable."""
    x, _, z = centre
    lamps = [{"name": f"Lamp{k}", "position": [x + dx, 3.4, z + dz], "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [0.55, 0.14, 0.55], "vertexColor": [1, 0.96, 0.82, 1]}]}
        for k, (dx, dz) in enumerate([(-1.4, 0.6), (0, -0.9), (1.4, 0.6)])]
    beams = [{"name": f"Beam{k}", "position": [x, 3.55, z + dz], "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [3.6, 0.1, 0.1], "vertexColor": [0.16, 0.17, 0.2, 1]}]}
        for k, dz in enumerate((0.6, -0.9))]
    return lamps + beams


def stand(name, centre):
    x, y, z = centre
    return [
        {"name": name + "Plinth", "position": [x, y - 0.02, z], "components": [
            {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 2.1, "height": 0.1,
             "vertexColor": [0.2, 0.22, 0.26, 1]}]},
        {"name": name + "Ring", "position": [x, y + 0.04, z], "components": [
            {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 1.9, "height": 0.08,
             "vertexColor": [0.96, 0.65, 0.14, 1]}]},
        {"name": name + "Disc", "position": [x, y + 0.07, z], "components": [
            {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 1.75, "height": 0.06,
             "vertexColor": [0.82, 0.84, 0.88, 1]}]},
        *lamp_truss(centre)]


def hall():
    """A showroom hall: a polished floor, a back wall with a warm stripe, side walls."""
    return [
        {"name": "Lighting", "rotation": [52, -28, 0], "components": [
            {"type": "DirectionalLight", "color": "#fff4e0", "intensity": 1.2},
            {"type": "RenderSettings", "ambientColor": "#8d98ab", "fogMode": "Linear", "fogColor": "#20252d",
             "fogStart": 40, "fogEnd": 120, "skyTopColor": "#161b22", "skyHorizonColor": "#2a313b"}]},
        {"name": "Floor", "position": [4.5, -0.5, 3], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [40, 1, 30], "vertexColor": [0.3, 0.32, 0.36, 1]}]},
        {"name": "BackWall", "position": [4.5, 3, 7], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [40, 8, 0.4], "vertexColor": [0.42, 0.45, 0.5, 1]}]},
        {"name": "WallStripe", "position": [4.5, 1.2, 6.75], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [40, 0.35, 0.1], "vertexColor": [0.96, 0.65, 0.14, 1]}]},
        {"name": "LeftWall", "position": [-9, 3, 0], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [0.4, 8, 20], "vertexColor": [0.38, 0.4, 0.45, 1]}]},
        {"name": "RightWall", "position": [19, 3, 0], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [0.4, 8, 20], "vertexColor": [0.38, 0.4, 0.45, 1]}]},
        *stand("Vehicle", STAND), *stand("Rider", RIDER_STAND),
        {"name": "BikeStand", "position": [0, 0.1, 1.2], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [0.5, 0.25, 0.16], "vertexColor": [0.85, 0.2, 0.15, 1]}]},
        # Where the camera glides: the vehicle view, the rider view and the close-ups of a part.
        {"name": "VehicleView", "position": [-1.3, 1.3, -4.1], "rotation": [9, 0, 0]},
        {"name": "RiderView", "position": [7.7, 1.3, -4.1], "rotation": [9, 0, 0]},
        {"name": "EngineView", "position": [-1.1, 1.0, -2.6], "rotation": [12, 10, 0]},
        {"name": "TyreView", "position": [-0.4, 0.7, -2.7], "rotation": [6, 6, 0]},
        {"name": "BrakeView", "position": [-1.3, 0.8, -2.3], "rotation": [10, 14, 0]},
        {"name": "MainCamera", "tag": "MainCamera", "position": [-1.3, 1.3, -4.1], "rotation": [9, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "far": 200},
                        {"type": "CameraMove", "initial_position": "VehicleView"}]},
    ]


def op(name, arg=None):
    return [ui.call(VS, "VehicleSelection", name, arg)]


def ev(name):
    return op("btnEvent", name)


def bar_row(prefix, k, title, y, on_upgrade):
    """One upgrade row: its name, the bar, the percentage and the upgrade button with its price."""
    base = f"{prefix}/Bar{k}"
    return {"name": f"Bar{k}", "components": [ui.rect(position=(0, y), size=(760, 96))], "children": [
        ui.label("Title", title, 34, (-250, 20), (240, 50), align="MiddleLeft"),
        {"name": "Back", "components": [ui.rect(position=(-90, -22), size=(400, 26)), {"type": "UiImage", "color": "#0d141d"}]},
        {"name": "Fill", "components": [ui.rect(position=(-90, -22), size=(400, 26)),
                                        {"type": "UiImage", "color": ui.ACCENT, "imageType": "Filled",
                                         "fillMethod": "Horizontal", "fillAmount": 0}]},
        ui.label("Percent", "0%", 32, (160, -22), (110, 50), color=ui.TEXT),
        ui.button("Upgrade", "UPGRADE", (300, 0), on_upgrade, size=(200, 84), color=ui.BUTTON_DARK, font=28),
        {"name": "Price", "components": [ui.rect(position=(300, -62), size=(200, 36))], "children": [
            {"name": "Coin", "components": [ui.rect(position=(-60, 0), size=(30, 30)),
                                            dict(ui.picture("coin", ui.COIN), raycastTarget=False)]},
            ui.label("Amount", "0", 28, (20, 0), (140, 36), color=ui.COIN)]}]}, f"{base}/Fill", f"{base}/Percent", \
        f"{base}/Price/Amount"


def showroom_panel(name, bars, labels, step_op, buttons, first, back, active=True):
    """A showroom panel: the card with the entry's name, its labels and its three upgrade rows, the
    browse arrows, the price tag and the panel's own buttons. Returns the panel and the paths of
    the rows' bars, percentages and prices."""
    card = f"Canvas/{name}/Card"
    rows, fills, percents, prices = [], [], [], []
    for k, (title, operation) in enumerate(bars):
        row, fill, percent, price = bar_row(card, k, title, 60 - 120 * k, op(operation))
        rows.append(row)
        fills.append(fill)
        percents.append(percent)
        prices.append(price)
    panel = ui.panel(name, [
        {"name": "Card", "components": [ui.rect(position=(-520, 40), size=(800, 640)), ui.face("#1f2a38d9", "panel")],
         "children": [ui.label("Name", "", 60, (0, 250), (760, 90)), *labels, *rows]},
        ui.button("Prev", "", (-40, -40), step_op(-1), size=(130, 130), color=ui.BUTTON_DARK, icon="arrow_left"),
        ui.button("Next", "", (860, -40), step_op(1), size=(130, 130), color=ui.BUTTON_DARK, icon="arrow_right"),
        {"name": "PriceTag", "components": [ui.rect(position=(390, -230), size=(360, 80)), ui.face("#1f2a38cc", "panel")],
         "children": [{"name": "Coin", "components": [ui.rect(position=(-120, 0), size=(54, 54)),
                                                      ui.picture("coin", ui.COIN)]},
                      ui.label("Amount", "", 46, (30, 0), (260, 70), color=ui.COIN)]},
        *buttons],
        first=first, back=back, active=active, pops=False)
    return panel, fills, percents, prices


def vehicle_panel():
    return showroom_panel(
        "Vehicles", [("ENGINE", "EngineUpgrade"), ("TYRES", "TyreUpgarde"), ("BRAKES", "BrakeUpgarde")],
        [ui.label("Status", "", 34, (0, 185), (760, 50), color=ui.ACCENT),
         ui.label("Unlock", "", 30, (0, 140), (760, 44), color=ui.COIN),
         ui.label("Numbers", "", 26, (0, -285), (780, 44), color=ui.MUTED, bold=False)],
        lambda step: op("VehicleChange", step),
        [ui.button("Buy", "BUY", (390, -350), ev("buy"), size=(420, 130), font=64, color=ui.GOOD),
         ui.button("Play", "PLAY", (390, -350), ev("play"), size=(420, 130), font=64, color=ui.GOOD),
         ui.label("EarnHint", "Win races to earn coins.", 28, (390, -440), (520, 44), color=ui.MUTED, bold=False),
         ui.button("Riders", "RIDER", (-20, -440), ev("characterSelection"), size=(300, 110), color=ui.BUTTON,
                   font=44),
         ui.button("Variants", "RACE TYPE", (-400, -440), ev("variants"), size=(340, 110), color=ui.BUTTON_DARK,
                   font=40, active=False),
         ui.button("Back", "BACK", (-780, -440), ev("back"), size=(300, 110), color=ui.BUTTON_DARK)],
        first="Play", back=ev("back"))


def rider_panel():
    return showroom_panel(
        "Riders", [("STAMINA", "staminaUpgrade"), ("HEALTH", "healthUpgrade"), ("SKILLS", "skillsUpgrade")],
        [ui.label("Hint", "Train a rider you own.", 30, (0, 185), (760, 50), color=ui.MUTED, bold=False)],
        lambda step: op("characterChange", step),
        [ui.button("BuyRider", "BUY", (390, -350), ev("buyCharacter"), size=(420, 130), font=64, color=ui.GOOD),
         ui.button("SelectRider", "SELECT", (390, -350), ev("backBikePanel"), size=(420, 130), font=64,
                   color=ui.GOOD),
         ui.button("Back", "BACK", (-780, -440), ev("backBikePanel"), size=(300, 110), color=ui.BUTTON_DARK)],
        first="SelectRider", back=ev("backBikePanel"), active=False)


def confirmation(name, yes, no):
    return ui.panel(name, [
        ui.label("Text", "", 44, (0, 90), (900, 150)),
        ui.button("Yes", "YES", (-280, -100), yes, size=(300, 120), color=ui.GOOD),
        ui.button("Video", "WATCH", (40, -100), op("ShowVidUpgradeFunc"), size=(280, 120), color=ui.BUTTON,
                  font=40, icon="video"),
        ui.button("No", "NO", (340, -100), no, size=(240, 120), color=ui.BUTTON_DARK)],
        first="Yes", back=no, size=(1000, 440), position=(0, -60), color=ui.OVERLAY, active=False)


def free_coins():
    """The free-coins offer: a button under the balance and its video panel."""
    offer = ui.button("FreeCoins", "FREE COINS", (770, 240), op("LockVS_RVPanel", True), size=(320, 84),
                      color=ui.BUTTON, font=34)
    panel = ui.panel("FreeCoinsPanel", [
        {"name": "Coin", "components": [ui.rect(position=(0, 130), size=(110, 110)), ui.picture("coin", ui.COIN)]},
        ui.label("Title", "FREE COINS", 60, (0, 30), (860, 100)),
        ui.label("Hint", "Watch a short video for 3000 coins.", 34, (0, -40), (860, 60), color=ui.MUTED, bold=False),
        ui.button("Watch", "WATCH", (-180, -150), op("ShowVid"), size=(320, 110), color=ui.GOOD),
        ui.button("Close", "CLOSE", (180, -150), op("LockVS_RVPanel", False), size=(320, 110), color=ui.BUTTON_DARK)],
        first="Watch", back=op("LockVS_RVPanel", False), size=(960, 480), color=ui.OVERLAY, active=False)
    return offer, panel


def notices():
    poor = ui.panel("NotEnoughCoins", [
        {"name": "Coin", "components": [ui.rect(position=(0, 140), size=(110, 110)), ui.picture("coin", ui.COIN)]},
        ui.label("Title", "NOT ENOUGH COINS", 60, (0, 40), (860, 100)),
        ui.label("Hint", "You need more coins than the price. Win races to earn more.", 32, (0, -40), (860, 70),
                 color=ui.MUTED, bold=False),
        ui.button("Close", "OK", (0, -150), ev("closeNotice"), size=(320, 110), color=ui.GOOD)],
        first="Close", back=ev("closeNotice"), size=(960, 480), color=ui.OVERLAY, active=False)
    no_money = ui.label("NoMoney", "NOT ENOUGH COINS", 56, (0, 200), (900, 90), color="#ff6b5a", active=False)
    party = {"name": "Celebration", "active": False, "components": [
        ui.rect(position=(390, 120), size=(700, 110)),
        {"type": "Text", "text": "CONGRATULATIONS!", "fontSize": 64, "color": ui.COIN, "alignment": "MiddleCenter",
         "bold": True}, ui.pop_in("Cheer", 0.4)]}
    return poor, no_money, party


def roulette():
    panel = ui.panel("Roulette", [
        ui.label("Title", "YOUR RIVAL", 64, (0, 250), (900, 100)),
        {"name": "Flag", "components": [ui.rect(position=(0, 90), size=(200, 200)),
                                        dict(ui.picture(FLAGS[0]), raycastTarget=False),
                                        {"type": "ClipPlayer", "playOnEnable": False, "defaultClip": "Pulse",
                                         "unscaledTime": True, "clips": [
                                             {"name": "Pulse", "length": 0.5, "curves": [
                                                 {"property": "scale", "interpolation": "smooth",
                                                  "keys": [[0, [1, 1, 1]], [0.25, [1.15, 1.15, 1]],
                                                           [0.5, [1, 1, 1]]]}]}]}]},
        ui.label("Name", RIVALS[0], 56, (0, -50), (800, 80), color=ui.ACCENT),
        ui.label("Fee", "ENTRY FEE 200", 34, (0, -120), (800, 50), color=ui.COIN),
        ui.button("RaceRival", "RACE!", (0, -230), [ui.call(MP, "MultiplayerSelection", "PLayButton_selection")],
                  size=(420, 130), font=64, color=ui.GOOD, active=False)],
        first="RaceRival", back=ev("back"), size=(1000, 640), color=ui.OVERLAY, active=False,
        extra=[{"type": "MultiplayerSelection", "CoinTargetPos": "Canvas/Coins/Icon", "Opponent_Image": f"{MP}/Flag",
                "Opponent_Name": f"{MP}/Name", "Flags": [ui.art(f) for f in FLAGS], "Names": RIVALS,
                "PlayButton": f"{MP}/RaceRival", "coinFly": "Canvas/CoinFly"}])
    return panel


def upgrade_records(rows, quad):
    tables, best = roster_tables(rows)
    records = {"engine": [], "tyres": [], "brake": []}
    targets = {"engine": "EngineView", "tyres": "TyreView", "brake": "BrakeView"}
    table_of = {"engine": 0, "tyres": 1, "brake": 2}
    for k, table in enumerate(tables):
        for part in records:
            values = table[table_of[part]]
            if quad:
                records[part].append({"camera_targetATV": targets[part], "upgrade_pricesATV": part_prices(k),
                                      "upgrade_percentATV": ratings(values, best[table_of[part]])})
            else:
                records[part].append({"camera_target": targets[part], "upgrade_prices": part_prices(k),
                                      "upgrade_percent": ratings(values, best[table_of[part]])})
    return records


def figures(rows):
    out = []
    for name, shape, *_rest in rows:
        engine, speed, brake, step = _rest[3], _rest[4], _rest[5], _rest[6]
        e, s, b = upgrade_tables(engine, speed, brake, step)
        out.append({"name": FAMILY_NAMES.get(shape, shape.upper()), "enginePower": e, "forwardSpeedLimit": s,
                    "brakePower": b})
    return out


def skill_records(count):
    def levels(j, skew):
        base = 10 + 9 * j + skew
        return [min(100, base + 28 * level) for level in range(4)]
    stamina = [{"upgrade_prices": [0, 500 + 150 * j, 1000 + 250 * j, 1800 + 400 * j, 3000 + 600 * j],
                "upgrade_percent": levels(j, 0)} for j in range(count)]
    health = [{"upgrade_prices": [0, 400 + 150 * j, 900 + 250 * j, 1600 + 400 * j, 2800 + 600 * j],
               "upgrade_percent": levels(j, 6)} for j in range(count)]
    skills = [{"upgrade_prices": [0, 600 + 150 * j, 1200 + 250 * j, 2000 + 400 * j, 3200 + 600 * j],
               "upgrade_percent": levels(j, -4)} for j in range(count)]
    return stamina, health, skills


def garage(file, super_roster):
    bike_rows = ROSTERS["Super_player_templates" if super_roster else "player_templates"]
    quad_rows = ROSTERS["super_PlayerAtvQuad" if super_roster else "player_AtvQuad"]
    riders = SUPER_RIDERS if super_roster else SIMPLE_RIDERS
    builds = SUPER_BUILDS if super_roster else BUILDS
    rider_names = SUPER_RIDER_NAMES if super_roster else SIMPLE_RIDER_NAMES
    rider_prices = SUPER_RIDER_PRICES if super_roster else SIMPLE_RIDER_PRICES
    bike_prices = SUPER_PRICES if super_roster else SIMPLE_BIKE_PRICES
    quad_prices = SUPER_PRICES if super_roster else SIMPLE_QUAD_PRICES

    bikes = [vehicle_display(f"Bike{k}", row[1], row[2]) for k, row in enumerate(bike_rows)]
    quads = [vehicle_display(f"Quad{k}", row[1], row[2]) for k, row in enumerate(quad_rows)]
    rider_objects = [rider_display(k, suit, builds[k % len(builds)], PAINTS[(3 * k + 2) % len(PAINTS)])
                     for k, suit in enumerate(riders)]
    bike_records = upgrade_records(bike_rows, quad=False)
    quad_records = upgrade_records(quad_rows, quad=True)
    stamina, health, skills = skill_records(len(riders))

    vehicles, v_fills, v_percents, v_prices = vehicle_panel()
    rider_ui, r_fills, r_percents, r_prices = rider_panel()
    part_dialog = confirmation("PartDialog", op("Buy"), op("UpgradeCancel"))
    skill_dialog = confirmation("SkillDialog", op("buyCharacterSpecs"), op("UpgradeCancelCharacter"))
    poor, no_money, party = notices()
    offer, offer_panel = free_coins()
    card = "Canvas/Vehicles/Card"
    garage_component = {
        "type": "VehicleSelection", "camera": "MainCamera", "sceneCamera": "MainCamera", "riderView": "RiderView",
        "bikeSelectionPanel": "Canvas/Vehicles", "characterSelectioPanel": "Canvas/Riders",
        "upPos": UP, "downPos": DOWN, "speed": 6,
        "bikeObjects": "Bikes", "atvObjects": "Quads", "charactersObjects": "RiderShowroom", "bikeStand": "BikeStand",
        "characters": [{"charS": f"RiderShowroom/Rider{k}", "price": rider_prices[k], "name": rider_names[k]}
                       for k in range(len(riders))],
        "characterPrice": "Canvas/Riders/PriceTag/Amount", "characterName": "Canvas/Riders/Card/Name",
        "bikes": [f"Bikes/Bike{k}" for k in range(len(bikes))],
        "atv_Quad": [f"Quads/Quad{k}" for k in range(len(quads))],
        "bikeFigures": figures(bike_rows), "atvFigures": figures(quad_rows),
        "texts": ["Canvas/Coins/Amount", "Canvas/Vehicles/PriceTag/Amount", f"{card}/Name", f"{card}/Status",
                  f"{card}/Numbers"],
        "btns": ["Canvas/Vehicles/Play", "Canvas/Vehicles/Buy", "Canvas/Vehicles/EarnHint"],
        "bike_prices": bike_prices, "atvQuadBike_prices": quad_prices,
        "buy_btn": "Canvas/Vehicles/Buy", "play_btn": "Canvas/Vehicles/Play",
        "characterSelection_btn": "Canvas/Riders/SelectRider", "characterSelection_buybtn": "Canvas/Riders/BuyRider",
        "NotEnoughCoinPanel": "Canvas/NotEnoughCoins", "MultiPlayer_OpponentSelection": MP,
        "variantsButton": "Canvas/Vehicles/Variants", "partyplayer": "Canvas/Celebration",
        "VS_RvPanel": "Canvas/FreeCoinsPanel", "priceTag": "Canvas/Vehicles/PriceTag", "characterPriceTag": "Canvas/Riders/PriceTag",
        "engine_upgarde": bike_records["engine"], "tyres_upgarde": bike_records["tyres"],
        "brake_upgrade": bike_records["brake"], "engine_UpgradeATV": quad_records["engine"],
        "tyres_upgardeATV": quad_records["tyres"], "brake_upgradeATV": quad_records["brake"],
        "stamina_Upgrade": stamina, "health_Upgrade": health, "skills_Upgrade": skills,
        "upgrade_prices": v_prices, "character_SpecsPrice": r_prices,
        "bike_specsTxt": v_percents, "character_SpecsPercnt": r_percents,
        "bike_specs": v_fills, "character_Images": r_fills,
        "dialogues": ["NoDialog", "Canvas/PartDialog", "Canvas/SkillDialog", "RiderIdle"],
        "upgrade_text": "Canvas/PartDialog/Text", "upgrade_TextCharacter": "Canvas/SkillDialog/Text",
        "unlockText": f"{card}/Unlock", "noMoney": "Canvas/NoMoney"}
    ui.write_scene(file, [
        *hall(),
        # Turned so that the turntable's side-on start (-60 degrees) shows the vehicle's flank
        # and its turn then brings the front round toward the camera.
        {"name": "Bikes", "position": STAND, "rotation": SHOWN_FACING, "children": bikes},
        {"name": "Quads", "position": STAND, "rotation": SHOWN_FACING, "children": quads},
        {"name": "RiderShowroom", "position": RIDER_STAND, "rotation": SHOWN_FACING, "active": False,
         "children": rider_objects},
        {"name": "NoDialog", "active": False}, {"name": "RiderIdle", "active": False},
        {"name": VS, "components": [garage_component]},
        ui.canvas([ui.coin_balance(), vehicles, rider_ui, part_dialog, skill_dialog,
                   roulette(), offer, offer_panel, poor, no_money, party, ui.coming_panel(), ui.coin_fly()])],
        f"The {'super heroes' if super_roster else 'simple riders'} garage: the vehicles of the chosen kind on a "
        "turntable, the rider showroom, buying, upgrades, timed unlocks and the rival roulette.")


garage("VehicleSelection.json", super_roster=False)
garage("SuperVehicleSelection.json", super_roster=True)
