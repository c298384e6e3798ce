// Every operation name that C++ code spells out for callLater, callRepeating, cancelCall,
// isCallPending or invoke is one that the registry knows. A misspelt name there is only a warning
// at run time, in whatever rarely reached moment the call is made; here it fails the build's tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/registry.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

struct NamedCall {
    int line = 0;
    std::string name;
    // The class whose member makes the call when it is made on itself, else "".
    std::string caller;
};

// Blanks out comments and keeps line breaks, so examples in comments are not read as calls.
std::string withoutComments(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"') {  // skip a string literal whole
            for (++i; i < out.size() && out[i] != '"'; ++i)
                if (out[i] == '\\') ++i;
        } else if (out.compare(i, 2, "//") == 0) {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = out.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
            --i;
        }
    }
    return out;
}

// The string literals in the first argument of every named call in a source text.
std::vector<NamedCall> findNamedCalls(const std::string& source) {
    const std::regex anyCall(R"(\b(callLater|callRepeating|cancelCall|isCallPending|invoke)\s*\(\s*[^)]*")");
    if (!std::regex_search(source, anyCall)) return {};  // most files: nothing to read closely
    const std::string text = withoutComments(source);
    // Members defined out of line ("void LapManager::onStart() {") and classes defined inline.
    const std::regex definition(R"((?:^|\n)[A-Za-z][^\n;{}]*?\b([A-Z]\w*)::~?\w+\s*\()");
    const std::regex classHead(R"(\b(?:class|struct)\s+([A-Z]\w*)\b[^;{]*\{)");
    const std::regex call(R"((->|\.)?\s*\b(callLater|callRepeating|cancelCall|isCallPending|invoke)\s*\()");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");

    // Where string literals are, so that a call spelt inside a message is not read as one.
    std::vector<std::pair<size_t, size_t>> literals;
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
        literals.emplace_back(it->position(0), it->position(0) + it->length(0));
    auto insideLiteral = [&](size_t pos) {
        auto after = std::upper_bound(literals.begin(), literals.end(), std::make_pair(pos, ~size_t{0}));
        return after != literals.begin() && pos < std::prev(after)->second;
    };

    std::map<size_t, std::string> scopeStarts;  // text position -> class
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
        scopeStarts[static_cast<size_t>(it->position(1))] = (*it)[1];
    for (std::sregex_iterator it(text.begin(), text.end(), classHead), end; it != end; ++it)
        scopeStarts[static_cast<size_t>(it->position(1))] = (*it)[1];

    std::vector<NamedCall> calls;
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const size_t callAt = static_cast<size_t>(it->position(2));
        if (insideLiteral(callAt)) continue;
        // The first argument runs to the first comma or closing parenthesis outside brackets.
        size_t pos = static_cast<size_t>(it->position(0) + it->length(0));
        const size_t argumentStart = pos;
        int depth = 0;
        for (; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c == '"') {
                for (++pos; pos < text.size() && text[pos] != '"'; ++pos)
                    if (text[pos] == '\\') ++pos;
            } else if (c == '(' || c == '[' || c == '{') {
                ++depth;
            } else if (c == ')' || c == ']' || c == '}') {
                if (depth-- == 0) break;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        const std::string argument = text.substr(argumentStart, pos - argumentStart);
        const bool onItself = !(*it)[1].matched;
        std::string caller;
        if (onItself) {
            auto scope = scopeStarts.upper_bound(callAt);
            if (scope != scopeStarts.begin()) caller = std::prev(scope)->second;
        }
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(callAt), '\n'));
        for (std::sregex_iterator lit(argument.begin(), argument.end(), literal), lend; lit != lend; ++lit)
            calls.push_back({line, (*lit)[1], caller});
    }
    return calls;
}

struct ScanCase {
    const char* label;
    const char* source;
    std::vector<std::pair<std::string, std::string>> expected;  // name, caller
};

class NamedCallScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(NamedCallScanTest, FindsTheLiteralNamesAndWhoCallsThemOnItself) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const NamedCall& c : findNamedCalls(GetParam().source)) found.emplace_back(c.name, c.caller);
    EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, NamedCallScanTest,
    ::testing::Values(
        ScanCase{"outOfLineMember",
                 "void LapManager::onStart() {\n    callLater(\"getPlayer\", 3.0);\n    cancelCall(\"lapInfo\");\n}\n",
                 {{"getPlayer", "LapManager"}, {"lapInfo", "LapManager"}}},
        ScanCase{"bothSidesOfAChoice",
                 "void Finish::done() { callLater(won ? \"showWin\" : \"showFail\", kDelay); }\n",
                 {{"showWin", "Finish"}, {"showFail", "Finish"}}},
        ScanCase{"onAnotherComponent",
                 "void Spawn::go() {\n    reset->invoke(\"Resset\");\n    hud.invoke(\"btnEvents\", OpArg(std::string(\"pause\")));\n}\n",
                 {{"Resset", ""}, {"btnEvents", ""}}},
        ScanCase{"inlineInAClass",
                 "class Waiter : public Component {\n    void onStart() override { callRepeating(\"tick\", 0, 1); }\n};\n",
                 {{"tick", "Waiter"}}},
        ScanCase{"commentsAndOtherNamesIgnored",
                 "// callLater(\"inAComment\", 1);\n/* invoke(\"alsoComment\") */\nvoid A::b() { callLater(name, 1); "
                 "log(\"callLater(\\\"inText\\\")\"); }\n",
                 {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Components that C++ already reaches by registered name but that are not built yet. Their
// names are checked against the type the day it is registered.
const std::map<std::string, std::set<std::string>>& awaitedTypes() {
    static const std::map<std::string, std::set<std::string>> types{
        {"NOSManager", {"onNosParticles", "offNosParticles"}},
        {"VehicleResset", {"Resset"}},
    };
    return types;
}

std::set<std::string> operationsOf(const ComponentType& type) {
    std::set<std::string> out;
    for (const OpInfo& op : type.ops) out.insert(op.name);
    return out;
}

// True for a name of a type not registered yet, or of one registered since that has it.
bool awaitedOperation(const TypeRegistry& registry, const std::string& name) {
    for (const auto& [typeName, operations] : awaitedTypes()) {
        if (!operations.count(name)) continue;
        const ComponentType* type = registry.find(typeName);
        return !type || type->op(name);
    }
    return false;
}

TEST(OperationNamesTest, EveryNameCxxPassesIsARegisteredOperationOfTheRightType) {
    const fs::path root = Content::defaultRoot().parent_path();
    ASSERT_TRUE(fs::is_directory(root / "game")) << "no source tree at " << root;
    const TypeRegistry& registry = TypeRegistry::global();

    std::set<std::string> anyOperation;
    for (const std::string& name : registry.names())
        for (const std::string& op : operationsOf(*registry.find(name))) anyOperation.insert(op);

    std::vector<std::string> problems;
    size_t callsSeen = 0;
    for (const char* folder : {"game", "engine", "app"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream buffer;
            buffer << in.rdbuf();
            const std::string where = fs::relative(entry.path(), root).string();
            for (const NamedCall& call : findNamedCalls(buffer.str())) {
                ++callsSeen;
                const ComponentType* own = call.caller.empty() ? nullptr : registry.find(call.caller);
                if (own) {
                    if (!own->op(call.name))
                        problems.push_back(where + ":" + std::to_string(call.line) + ": '" + call.name +
                                           "' is not an operation of " + call.caller);
                } else if (!anyOperation.count(call.name) && !awaitedOperation(registry, call.name)) {
                    problems.push_back(where + ":" + std::to_string(call.line) + ": '" + call.name +
                                       "' is no registered operation");
                }
            }
        }
    }
    EXPECT_GT(callsSeen, 0u) << "the scan found no named calls at all: the source tree was not read";
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace ks::test
