/*
 * Turns the command line into options, then builds the engine, seeds its settings store, starts a
 * scene and drives frames until a time limit, a quit request or a signal ends the run. A run takes
 * one of three ways: the soak plan, the window loop supplied by a hook, or a fixed-step loop that
 * also serves screenshots. Scripted presses and low-memory notices are fed in just before each
 * frame of the last two. Settings have to be stored before the first scene loads, and the run-end
 * callbacks have to come before the shutdown and the report.
 */
#include "app/runner.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/frame_hold_back.h"
#include "app/frame_rate_log.h"
#include "app/soak_plan.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/key_names.h"
#include "engine/platform/device.h"
#include "engine/platform/sdl_events.h"
#include "engine/input/scripted_input.h"
#include "engine/render/render_quality.h"
#include "engine/render/screen.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"

namespace ks {

namespace {

// Raised by the signal handler and polled between frames, so Ctrl+C ends a run through the normal
// shutdown and not in the middle of a frame.
std::atomic<bool> interrupted{false};

// A signal handler may do very little; storing to a lock-free atomic is allowed, while logging or
// shutting the engine down from here is not.
void onSignal(int) { interrupted.store(true); }

// Accepts only text that is a number up to its last character and not negative: "1.5" passes,
// "1.5s" fails because stod uses 3 of its 4 characters. stod throws on "abc" and on "1e999", which
// the catch turns into false. `out` may have been written even when the result is false.
bool parseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

// The whole text has to be a decimal 32-bit integer: "42" and "-7" pass, while "42x", "+5", "" and
// "3000000000" give nullopt. The --set handling rests on this, as it stores whatever fails here as
// a string.
std::optional<int32_t> parseInt32(const std::string& text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The text is kept by hand: an option added to parseRunnerArguments shows up here only when a line
// is written for it.
std::string runnerHelp() {
    return R"(kickstand — motorcycle and quad-bike racing

Usage: kickstand [options]

  (no options)           open the window at the first scene
  --headless             run without window or sound at a fixed 60 Hz, as fast as the CPU allows
  --scene NAME           start at the named scene instead of the first one
  --set KEY=VALUE        seed the settings store (an integer when VALUE parses as one); repeatable
  --seconds N            stop after N seconds of game clock (headless and screenshots)
  --seed N               seed of the random generator (runs are repeatable for a seed)
  --data-dir DIR         keep the settings store in DIR instead of $XDG_DATA_HOME/kickstand
  --press NAME@SECONDS   press the button (or key) NAME at that time; repeatable
  --press NAME@SCENE+S   press the button NAME S seconds after SCENE became active (and after
                         the previous such press), waiting until it is shown; "key:NAME" taps a key
  --hold KEY@SECONDS+FOR hold a key (or set an axis, "RightStick X=0.8") from then on for FOR seconds; repeatable
  --autopilot            the player's vehicle is driven by the AI driver
  --ads SETTINGS         ad service behaviour, e.g. fill=1,delay=0.5
  --promo-server URL     fetch the other-games pictures from URL (https, or http on the loopback host)
  --slow-frames MS       hold every frame back by MS milliseconds (to try the quality upkeep)
  --memory-mb N          report N megabytes of installed memory (to try what a small device does)
  --low-memory-at S      send the system's low-memory notice S seconds into the run; repeatable
  --screenshot FILE.png  render the frame after --seconds to a PNG and exit
  --size WxH             window or screenshot size (default 1280x720)
  --quality LEVEL        graphics quality: low, medium or high (stored like the in-game setting)
  --fullscreen           start in full screen (F11 toggles)
  --soak PLAN.json       headless: play the plan's steps in cycles until --seconds (tools/soak)
  --soak-log FILE        where the soak writes its JSON lines (default: standard error)
  --dump-store           print every stored key and value as JSON on exit
  --report json          print a JSON report on exit (scene, frames, seconds, warnings, outcome)
  --version              the version of this build
  --help                 this text
)";
}

// Walks the arguments once from left to right and stops at the first wrong one. A repeated
// single-valued option keeps its last value, while sets, presses, holds and low-memory times pile
// up in their order. --help does not end the walk, so a wrong option after it is still an error.
std::optional<RunnerOptions> parseRunnerArguments(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it again as an
        // option. Whatever follows is taken, even text that starts with dashes. `a` stays bound to
        // the option's own element.
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--dump-store") o.dumpStore = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--scene") {
            auto v = value("--scene");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--set") {
            auto v = value("--set");
            if (!v) return std::nullopt;
            // Splits at the first '=', so a value may hold more of them: "a=b=c" gives key "a" and
            // value "b=c". "a=" is allowed and gives an empty value, while "=b" is refused because
            // it has no key.
            const size_t eq = v->find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set expects KEY=VALUE, got '" + *v + "'";
                return std::nullopt;
            }
            o.sets.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (a == "--seconds") {
            auto v = value("--seconds");
            if (!v) return std::nullopt;
            double s = 0;
            if (!parseDouble(*v, s)) {
                error = "--seconds expects a non-negative number";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            uint64_t seed = 0;
            // Parsing into an unsigned type refuses "-1", and a number too large for 64 bits is
            // reported through `ec` instead of wrapping. The end check refuses trailing text such
            // as "12x".
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || end != v->data() + v->size()) {
                error = "--seed expects a whole number";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--press") {
            auto v = value("--press");
            if (!v) return std::nullopt;
            // The last '@' splits name from time, so the name itself may contain one.
            const size_t at = v->rfind('@');
            double s = 0;
            const std::string when = at == std::string::npos ? "" : v->substr(at + 1);
            const size_t plus = when.rfind('+');
            if (at != std::string::npos && at > 0 && parseDouble(when, s)) {
                o.presses.push_back({v->substr(0, at), s, ""});
            } else if (at != std::string::npos && at > 0 && plus != std::string::npos && plus > 0 &&
                       parseDouble(when.substr(plus + 1), s) && s >= 0) {
                o.presses.push_back({v->substr(0, at), s, when.substr(0, plus)});
            } else {
                error = "--press expects NAME@SECONDS or NAME@SCENE+SECONDS, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--hold") {
            auto v = value("--hold");
            if (!v) return std::nullopt;
            const size_t at = v->rfind('@');
            const size_t plus = v->rfind('+');
            double s = 0, d = 0;
            // The position checks come before the substr calls, which need '+' to lie behind '@'.
            // For "Up@3+2" the '@' is at 2 and the '+' at 4, so the start is the one character "3"
            // and the duration is "2".
            if (at == std::string::npos || at == 0 || plus == std::string::npos || plus < at ||
                !parseDouble(v->substr(at + 1, plus - at - 1), s) || !parseDouble(v->substr(plus + 1), d) || d < 0) {
                error = "--hold expects KEY@SECONDS+SECONDS, got '" + *v + "'";
                return std::nullopt;
            }
            o.holds.push_back({v->substr(0, at), s, d});
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--soak") {
            auto v = value("--soak");
            if (!v) return std::nullopt;
            o.soakPlan = *v;
        } else if (a == "--soak-log") {
            auto v = value("--soak-log");
            if (!v) return std::nullopt;
            o.soakLog = *v;
        } else if (a == "--ads") {
            auto v = value("--ads");
            if (!v) return std::nullopt;
            o.ads = *v;
        } else if (a == "--promo-server") {
            auto v = value("--promo-server");
            if (!v) return std::nullopt;
            o.promoServer = *v;
        } else if (a == "--low-memory-at") {
            auto v = value("--low-memory-at");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double seconds = std::strtod(v->c_str(), &end);
            // The comparison is written as a negation so that NaN, which strtod accepts, is
            // refused along with negative numbers. The first test catches text with no number at
            // all, the second catches anything left behind it.
            if (end == v->c_str() || *end != '\0' || !(seconds >= 0)) {
                error = "--low-memory-at expects seconds";
                return std::nullopt;
            }
            o.lowMemoryAt.push_back(seconds);
        } else if (a == "--memory-mb") {
            auto v = value("--memory-mb");
            if (!v) return std::nullopt;
            const auto megabytes = parseInt32(*v);
            // Zero is refused because it is the option's default and means that no override was
            // asked for.
            if (!megabytes || *megabytes < 1) {
                error = "--memory-mb expects a positive number of megabytes";
                return std::nullopt;
            }
            o.memoryMegabytes = *megabytes;
        } else if (a == "--slow-frames") {
            auto v = value("--slow-frames");
            if (!v) return std::nullopt;
            const auto milliseconds = parseInt32(*v);
            // Zero is allowed and leaves the frames alone, since runGame installs the hold-back
            // only above it.
            if (!milliseconds || *milliseconds < 0 || *milliseconds > 1000) {
                error = "--slow-frames expects 0 to 1000 milliseconds";
                return std::nullopt;
            }
            o.slowFrames = *milliseconds;
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            // sscanf has to read both numbers before either is compared: "1280x" yields one and is
            // refused. The bounds keep each side from 16 to 16384 pixels.
            if (std::sscanf(v->c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--size expects WIDTHxHEIGHT";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--quality") {
            auto v = value("--quality");
            if (!v) return std::nullopt;
            RenderQuality quality;
            if (!parseQuality(*v, quality)) {
                error = "--quality expects low, medium or high, got '" + *v + "'";
                return std::nullopt;
            }
            // Becomes an ordinary --set entry, written as a decimal number that runGame reads back
            // as an integer. The entries are applied in command-line order, so a later --set of
            // the same key is stored after it.
            o.sets.emplace_back(std::string(kGraphicsQualityKey), std::to_string(static_cast<int>(quality)));
        } else if (a == "--report") {
            auto v = value("--report");
            if (!v) return std::nullopt;
            if (*v != "json") {
                error = "--report supports only 'json'";
                return std::nullopt;
            }
            o.reportJson = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of --soak, --soak-log and --headless on the command
    // line does not matter.
    if (!o.soakPlan.empty() && !o.headless) {
        error = "--soak needs --headless";
        return std::nullopt;
    }
    if (!o.soakLog.empty() && o.soakPlan.empty()) {
        error = "--soak-log needs --soak";
        return std::nullopt;
    }
    return o;
}

namespace {

// Integers stay JSON numbers and everything else is read as a string, so the dump keeps the two
// kinds of stored value apart. std::get throws if an entry ever holds a third type, so a new value
// type needs its own branch here.
nlohmann::json storeJson(SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) {
        if (const auto* i = std::get_if<int32_t>(&value)) out[key] = *i;
        else out[key] = std::get<std::string>(value);
    }
    return out;
}

}  // namespace

// Returns 0 for a good run, 1 when the run itself fails (no scene, no display, no screenshot, a
// failed soak step) and 2 when the soak plan or its log file cannot be used. The help and version
// texts return before any engine exists.
int runGame(const RunnerOptions& options, const RunnerHooks& hooks) {
    if (options.help) {
        std::cout << runnerHelp();
        return 0;
    }

    if (options.version) {
        std::cout << "kickstand " << (hooks.version.empty() ? "(version unknown)" : hooks.version) << "\n";
        return 0;
    }
    const bool screenshotMode = !options.screenshot.empty();
    const bool windowed = !options.headless && !screenshotMode;

    std::optional<SoakPlan> soakPlan;
    std::ofstream soakLogFile;
    if (!options.soakPlan.empty()) {
        // The plan is read and checked, and its log opened, before the engine is built, so a
        // mistake in either ends the program at once.
        std::ifstream in(options.soakPlan, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Copying from rdbuf leaves the state of `in` alone, so this tells only whether the file
        // could be opened. An empty file passes here and is refused by the parser as invalid JSON.
        std::string error = in ? "" : "cannot be read";
        if (in) soakPlan = parseSoakPlan(text.str(), error);
        if (!soakPlan) {
            std::cerr << "kickstand: --soak " << options.soakPlan.string() << ": " << error << "\n";
            return 2;
        }
        if (!options.soakLog.empty()) {
            soakLogFile.open(options.soakLog, std::ios::trunc);
            if (!soakLogFile) {
                std::cerr << "kickstand: --soak-log " << options.soakLog.string() << " cannot be written\n";
                return 2;
            }
        }
    }

    EngineConfig config;
    const Content::Location content = Content::locateDefault();
    Log::info("content from " + content.folder.string() + " (" + content.foundBy + ")");
    config.contentDir = content.folder;
    config.seed = options.seed;
    // A screenshot run counts as headless too: it has no window, but the next setting still asks
    // for its frames to be shown.
    config.headless = !windowed;
    // The soak paints every frame as a window would, so that the drawing code is soaked too.
    config.framesShown = windowed || screenshotMode || soakPlan.has_value();
    config.storeFile = SettingsStore::defaultPath(options.dataDir);
    Engine engine(config);

    // Without a window the requested size is the screen the UI lays itself out for.
    if (!windowed) engine.service<Screen>().setResolution(options.width, options.height, false);

    // Filled in before any scene loads, so that scene code finds the final values from its first
    // moment.
    auto& context = engine.service<RunnerContext>();
    context.autopilot = options.autopilot;
    context.adSettings = options.ads;
    context.promoServer = options.promoServer;
    context.slowFrameMilliseconds = options.slowFrames;
    // Zero means the option was not given, and the device then keeps reporting its own figure.
    if (options.memoryMegabytes > 0) engine.service<Device>().setSystemMemoryOverride(options.memoryMegabytes);
    if (options.slowFrames > 0) engine.installService<FrameHoldBack>(std::make_unique<FrameHoldBack>(options.slowFrames));

    for (const auto& [key, text] : options.sets) {
        // The text alone decides the stored type: "Atv" goes in as a string and "1" as an integer,
        // so a setting read as a string cannot be seeded with bare digits.
        if (auto number = parseInt32(text)) engine.store().setInt(key, *number);
        else engine.store().setString(key, text);
    }

    // The race reads its vehicle kind from the store; started straight at the race (no menu
    // chose one) it would spawn nothing.
    const bool raceScene = options.scene == scenes::Gameplay || options.scene == scenes::GamePlay;
    // Runs after the --set loop, so a vehicle given on the command line is already stored and is
    // left as it is. The same holds for TutorialDone below, where even an explicit 0 counts as
    // present.
    if (raceScene && engine.store().getString(keys::vehicleSelection).empty()) {
        engine.store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        Log::info("no vehicle kind is stored: the race spawns the bike (--set vehicleSelection=Atv for the quad bike)");
        // Nothing chose this race: it is a quick ride, not a new player's first one, so level 0
        // does not stop for its lesson (--set TutorialDone=0 to see it).
        if (!engine.store().hasKey(keys::TutorialDone)) engine.store().setInt(keys::TutorialDone, 1);
    }

    // From here on both signals only raise the flag, so each loop that runs frames has to poll it
    // or the program cannot be stopped this way.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // A soak returns from inside this block, so the holds, presses, store dump and report further
    // down play no part in it; its output is the JSON lines.
    if (soakPlan) {
        engine.scenes().setWaitForBackgroundReads(true);
        // Without --seconds the total is 0, which still plays the plan through once. The log goes
        // to the file when one was opened, else to standard error.
        const bool ran = runSoakPlan(engine, *soakPlan, options.seconds.value_or(0), hooks.press,
                                     soakLogFile.is_open() ? static_cast<std::ostream&>(soakLogFile) : std::cerr,
                                     [] { return interrupted.load(); });
        engine.shutdown();
        return ran ? 0 : 1;
    }

    std::string sceneName = options.scene;
    if (sceneName.empty()) {
        const Content::SceneEntry* first = engine.content().firstScene();
        if (!first) {
            Log::warning("the scene index lists no scenes (content folder: " + engine.content().root().string() + ")");
            return 1;
        }
        sceneName = first->name;
    }
    // The holds and presses below are set up only after this call, so the first scene is already
    // active when their bookkeeping starts.
    if (!engine.scenes().loadSceneNow(sceneName)) {
        Log::warning("could not start at scene '" + sceneName + "'; known scenes are listed in content/scenes/index.json");
        engine.shutdown();
        return 1;
    }

    for (const ScriptedHold& hold : options.holds) {
        auto& script = engine.service<ScriptedInput>();
        const size_t equals = hold.name.find('=');
        double value = 0;
        // A name with '=' and a number behind it is an axis: "RightStick X=0.8@1+2" sets the axis
        // to 0.8 at second 1 and clears it at second 3. Anything else has to be a known key name.
        if (equals != std::string::npos && parseDouble(hold.name.substr(equals + 1), value)) {
            const std::string axis = hold.name.substr(0, equals);
            script.setAxis(axis, static_cast<float>(value), hold.seconds);
            script.clearAxis(axis, hold.seconds + hold.duration);
        } else if (isKnownKeyName(hold.name)) {
            // The length goes before the start here, the other way round from the order on the
            // command line.
            script.holdKey(hold.name, hold.duration, hold.seconds);
        } else {
            Log::warning("--hold: no key named '" + hold.name + "'");
        }
    }

    // A working copy: presses are erased as they are made, so what is left at the end are those
    // that never came due or never found their button.
    std::vector<ScriptedPress> presses = options.presses;
    std::string lastScene = engine.scenes().activeSceneName();
    double sceneSince = 0, lastScriptedPress = 0;
    // The scene-relative presses, one at a time in their order.
    const std::function<void()> applyScriptedPath = [&] {
        const std::string& scene = engine.scenes().activeSceneName();
        const double now = engine.time().realTime();
        // Compared once a frame, so the scene's clock starts at the frame that first sees the new
        // name. Reloading the same scene does not restart it.
        if (scene != lastScene) {
            lastScene = scene;
            sceneSince = now;
        }
        // Only the first scene-relative press in line is looked at. While it waits, the ones
        // behind it wait too, even if their scene is the active one.
        auto next = std::find_if(presses.begin(), presses.end(), [](const ScriptedPress& p) { return !p.scene.empty(); });
        // The wait counts from the later of the scene's start and the previous scripted press.
        // With the scene active since 10.0, the last press at 12.5 and a wait of 2 seconds, the
        // press is due at 14.5 and not at 12.0. The 1e-9 absorbs rounding in the summed frame
        // times, which could otherwise cost one more frame.
        if (next == presses.end() || scene != next->scene || now + 1e-9 < std::max(sceneSince, lastScriptedPress) + next->seconds)
            return;
        bool pressed = false;
        // "key:" is cut off by its four characters, so "key:Return" reaches the hook as "Return".
        if (next->name.rfind("key:", 0) == 0) {
            pressed = hooks.press && hooks.press(engine, next->name.substr(4));
        } else {
            // The quiet hook is preferred because a button that is not there yet is asked for on
            // each frame; the plain one stands in when no quiet one is set.
            const auto& attempt = hooks.tryPress ? hooks.tryPress : hooks.press;
            pressed = attempt && attempt(engine, next->name);
        }
        if (!pressed) return;  // not shown yet: tried again next frame
        Log::info("--press: pressed '" + next->name + "' in " + scene);
        // Restarts the wait for the next press in line, so two presses in one scene are spaced by
        // the second one's seconds.
        lastScriptedPress = now;
        presses.erase(next);
    };
    std::vector<double> lowMemoryNotices = options.lowMemoryAt;
    const std::function<void()> applyPresses = [&] {
        applyScriptedPath();
        // Notices may be given in any order. Each one is sent once, on the first frame at or past
        // its time, and then dropped from the list.
        for (auto it = lowMemoryNotices.begin(); it != lowMemoryNotices.end();) {
            if (engine.time().realTime() + 1e-9 < *it) {
                ++it;
                continue;
            }
            // Zeroed first, so listeners never see stray bytes in the fields that are not set. It
            // goes out through the event hub, so whoever subscribes there receives it.
            SDL_Event notice{};
            notice.type = SDL_APP_LOWMEMORY;
            Log::info("--low-memory-at: sending the low-memory notice");
            engine.service<SdlEventHub>().publish(notice);
            it = lowMemoryNotices.erase(it);
        }
        // Counts both kinds of waiting press. It is set after the scene-relative ones had their
        // turn and before the timed ones run, so a timed press that is made in this frame still
        // counts.
        context.scriptContinues = !presses.empty();
        for (auto it = presses.begin(); it != presses.end();) {
            if (!it->scene.empty()) {
                ++it;
                continue;
            }
            // Presses follow real (unscaled) time like --seconds, so a paused game can be resumed.
            if (engine.time().realTime() + 1e-9 >= it->seconds) {
                // A timed press gets one try: it is erased whether or not it found its target,
                // unlike a scene-relative press, which stays in line.
                const bool pressed = hooks.press && hooks.press(engine, it->name);
                if (!pressed) Log::warning("--press: nothing named '" + it->name + "' to press");
                it = presses.erase(it);
            } else {
                ++it;
            }
        }
    };

    const auto wallStart = std::chrono::steady_clock::now();
    int exitCode = 0;
    bool ranWindow = false;
    if (windowed) {
        if (hooks.windowed) {
            // In the window --seconds and Ctrl+C end the loop through the engine's quit request.
            int framesShown = 0;
            FrameRateLog frameRate;
            const std::function<void()> beforeWindowFrame = [&] {
                // Wall time since the process started, not the engine's clock, because the frame
                // rate is to be measured against real seconds.
                const double wallNow =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - options.startedAt).count();
                // Has a value about once a minute: 3600 frames counted over 60 seconds print as
                // "60.0 fps over the last minute".
                if (auto fps = frameRate.frame(wallNow)) {
                    char line[64];
                    std::snprintf(line, sizeof line, "%.1f fps over the last minute", *fps);
                    Log::info(line);
                }
                // The second call comes right after the first frame was drawn and presented.
                if (++framesShown == 2)
                    Log::info("first frame presented " +
                              std::to_string(static_cast<int>(std::chrono::duration<double, std::milli>(
                                                                  std::chrono::steady_clock::now() - options.startedAt)
                                                                  .count())) +
                              " ms after start");
                applyPresses();
                // Comes after the presses, so a press due exactly at the limit is still made in
                // the window.
                if (interrupted.load() || (options.seconds && engine.time().realTime() + 1e-9 >= *options.seconds))
                    engine.requestQuit();
            };
            ranWindow = hooks.windowed(engine, options, beforeWindowFrame);
            // The exit code set here also keeps the headless loop below from running, so a missing
            // display ends the run instead of quietly playing on without a window.
            if (!ranWindow) {
                Log::warning("no display is available; run `kickstand --headless` to play without a window");
                exitCode = 1;
            }
        } else {
            Log::info("the window is not built into this binary yet: running the first scene headless");
        }
    }
    // Reached by --headless, by screenshots and by a program that set no window hook.
    if (!ranWindow && exitCode == 0) {
        const double step = 1.0 / 60.0;
        const std::optional<double> limit = options.seconds;
        if (!limit) Log::info("running headless until the game quits (Ctrl+C stops it)");
        // Frames here take no wall time, so a background read lands on the next frame: runs
        // repeat for a seed whatever else the machine is doing.
        engine.scenes().setWaitForBackgroundReads(true);
        // The clock limit follows real (unscaled) frames so a paused game still ends.
        while (!engine.quitRequested() && !interrupted.load()) {
            // Checked before the presses, so a press has to be due earlier than --seconds to be
            // made in this loop. The small margin lets a clock summed from 1/60 steps, which may
            // land just under the limit, still count as having reached it.
            if (limit && engine.time().realTime() + 1e-9 >= *limit) break;
            applyPresses();
            engine.frame(step);
        }
        // Taken after the loop and before the shutdown, while the last scene is still loaded and
        // can be drawn.
        if (screenshotMode) {
            if (!hooks.screenshot || !hooks.screenshot(engine, options.screenshot, options.width, options.height)) {
                Log::warning("the screenshot could not be written to " + options.screenshot.string());
                exitCode = 1;
            } else {
                Log::info("screenshot written to " + options.screenshot.string());
            }
        }
    }
    // Read before the callbacks and the shutdown, so the figure covers the run alone and neither
    // the start nor the end of the program.
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Only scene-relative presses are named; timed ones that lay beyond the end are dropped
    // without a word. The warnings come before the report is built and so are part of its count.
    for (const ScriptedPress& press : presses)
        if (!press.scene.empty())
            Log::warning("--press: '" + press.name + "' in " + press.scene + " was never pressed (the run ended in " +
                         engine.scenes().activeSceneName() + ")");
    // The callbacks may add report entries and may need live services, so they go before both the
    // shutdown and the merge below.
    context.runEndCallbacks();
    engine.shutdown();

    // Built after the shutdown, so warnings logged while shutting down are counted as well. The
    // engine object lives until the function returns, which keeps its clock, scene name and store
    // readable.
    nlohmann::json report = {{"scene", engine.scenes().activeSceneName()},
                             {"frames", engine.time().frameCount()},
                             {"gameSeconds", engine.time().gameTime()},
                             {"realSeconds", engine.time().realTime()},
                             {"wallSeconds", wallSeconds},
                             {"warnings", Log::warningCount()}};
    // Entries from the game are merged last and replace a standard field of the same name.
    for (auto it = context.reportEntries().begin(); it != context.reportEntries().end(); ++it)
        report[it.key()] = it.value();
    // With both options the two parts are wrapped in one object, so standard output carries a
    // single JSON document and not two in a row.
    if (options.dumpStore && options.reportJson)
        std::cout << nlohmann::json{{"report", report}, {"store", storeJson(engine.store())}}.dump(2) << "\n";
    else if (options.dumpStore) std::cout << storeJson(engine.store()).dump(2) << "\n";
    else if (options.reportJson) std::cout << report.dump(2) << "\n";
    return exitCode;
}

}  // namespace ks
