// Every operation name that C++ code spells out for callLater, callRepeating, cancelCall,
// isCallPending or invoke is one that the registry knows. A misspelt name there is only a warning
// at run time, in whatever rarely reached moment the call is made; here it fails the build's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/registry.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

// One literal found in one call. A call whose first argument holds two literals gives two of
// these, with the same line and caller.
struct NamedCall {
    // Counted from 1, at the call's name rather than at the literal, which may stand on a later
    // line.
    int line = 0;
    // The characters between the quotes as the source spells them; escapes are not decoded.
    std::string name;
    // The class whose member makes the call when it is made on itself, else "".
    std::string caller;
};

// The cast is needed because std::isalnum has undefined behaviour for a negative char, which a
// byte outside ASCII can be.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A source text with comments blanked and string contents hidden (same length, same line
// breaks), so that examples in comments and messages are not read as code, and the literals.
struct ReadSource {
    // An offset here is the same offset in the original text, so positions and line numbers can be
    // compared freely.
    std::string code;
    struct Literal {
        // Offset of the opening quote, which findNamedCalls compares with the bounds of an
        // argument.
        size_t start = 0;
        std::string text;
    };
    // In source order, since a single forward pass fills it.
    std::vector<Literal> literals;
};

// Walks the text once. Each branch leaves i on the last character of the comment or literal it has
// read, or at the end of the text, so the loop resumes just after it. That is why a "//" inside a
// string is not taken for a comment, nor a quote inside a comment for a string.
ReadSource readSource(const std::string& text) {
    ReadSource out{text, {}};
    std::string& code = out.code;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < code.size(); ++k)
            if (code[k] != '\n') code[k] = ' ';
    };
    for (size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            const size_t stop = code.find('\n', i);
            blank(i, stop == std::string::npos ? code.size() : stop);
            i = stop == std::string::npos ? code.size() : stop;
        } else if (code.compare(i, 2, "/*") == 0) {
            const size_t stop = code.find("*/", i + 2);
            const size_t to = stop == std::string::npos ? code.size() : stop + 2;
            blank(i, to);
            i = to - 1;
        } else if (code[i] == '\'') {  // a character literal, which may hold a quote
            // Ends at the matching quote, stepping over escapes such as '\''. Stopping at a line
            // break keeps an unpaired apostrophe from swallowing the lines below.
            size_t k = i + 1;
            for (; k < code.size() && code[k] != '\'' && code[k] != '\n'; ++k)
                if (code[k] == '\\') ++k;
            i = k;
        } else if (code[i] == '"') {
            // The R must stand alone: after a longer name that merely ends in R, the quote opens
            // an ordinary string.
            const bool raw = i > 0 && code[i - 1] == 'R' && (i < 2 || !isIdentifierChar(code[i - 2]));
            size_t k = i + 1;
            std::string textOf;
            if (raw) {
                const size_t open = code.find('(', k);
                // The text between the quote and the parenthesis is the delimiter. For
                // R"x(invoke("fake"))x" it is x, so the search is for )x" and the quotes round
                // fake do not end the literal; k then lands on the last quote.
                const std::string closing = ")" + code.substr(k, open - k) + "\"";
                const size_t close = code.find(closing, open);
                k = close == std::string::npos ? code.size() : close + closing.size() - 1;
                textOf = code.substr(open + 1, close - open - 1);
            } else {
                for (; k < code.size() && code[k] != '"'; ++k) {
                    if (code[k] == '\\') ++k;
                }
                textOf = code.substr(i + 1, k - i - 1);
            }
            // The text was copied out above because the next step erases it from code. The quotes
            // themselves stay, only what lies between them is blanked.
            out.literals.push_back({i, textOf});
            blank(i + 1, k);
            i = k;
        }
    }
    return out;
}

// The string literals in the first argument of every named call in a source text.
std::vector<NamedCall> findNamedCalls(const std::string& source) {
    // A further method that takes an operation's name has to be added here, or its calls go
    // unchecked.
    static const char* const kCallNames[] = {"callLater", "callRepeating", "cancelCall", "isCallPending", "invoke"};
    // A plain substring search is enough at this point: it may let through a file that has the
    // name only in a comment, and the close reading below then finds nothing.
    bool mentioned = false;
    for (const char* name : kCallNames) mentioned = mentioned || source.find(name) != std::string::npos;
    if (!mentioned) return {};  // most files: nothing to read closely
    const ReadSource read = readSource(source);
    const std::string& code = read.code;
    auto skipSpaces = [&](size_t pos) {
        while (pos < code.size() && std::isspace(static_cast<unsigned char>(code[pos]))) ++pos;
        return pos;
    };
    // Empty when pos is not on an identifier character, which the callers below use to reject a
    // match.
    auto identifierAt = [&](size_t pos) {
        size_t end = pos;
        while (end < code.size() && isIdentifierChar(code[end])) ++end;
        return code.substr(pos, end - pos);
    };

    // Where each class's members begin: members defined out of line ("void LapManager::onStart()
    // {", at the start of a line) and classes with members written inline.
    std::map<size_t, std::string> scopeStarts;
    // Only lines with a letter in their first column are considered, so an indented qualified call
    // inside a body does not start a scope.
    for (size_t lineStart = 0; lineStart < code.size();) {
        size_t lineEnd = code.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = code.size();
        if (std::isalpha(static_cast<unsigned char>(code[lineStart]))) {
            // Tries each "::" on the line until one looks like Owner::member( with a capitalised
            // owner. In "std::string LapManager::label() {" the std is passed over for its small
            // letter and LapManager is taken. A return type such as Lap::State is passed over
            // because no parenthesis follows it.
            for (size_t at = code.find("::", lineStart); at != std::string::npos && at < lineEnd;
                 at = code.find("::", at + 2)) {
                size_t begin = at;
                while (begin > lineStart && isIdentifierChar(code[begin - 1])) --begin;
                const std::string owner = code.substr(begin, at - begin);
                size_t after = at + 2;
                // A destructor's name is read after its tilde, so ~LapManager also opens a scope.
                if (after < code.size() && code[after] == '~') ++after;
                const std::string member = identifierAt(after);
                if (owner.empty() || !std::isupper(static_cast<unsigned char>(owner[0])) || member.empty()) continue;
                const size_t next = skipSpaces(after + member.size());
                if (next < code.size() && code[next] == '(') {
                    scopeStarts[begin] = owner;
                    break;
                }
            }
        }
        lineStart = lineEnd + 1;
    }
    for (const char* keyword : {"class", "struct"}) {
        const std::string word = keyword;
        for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + word.size())) {
            // Accepts the keyword only as a whole word followed by white space. Indexing at the
            // very end of the text is allowed: a std::string yields a null character there.
            if ((at > 0 && isIdentifierChar(code[at - 1])) || !std::isspace(static_cast<unsigned char>(code[at + word.size()])))
                continue;
            const size_t nameAt = skipSpaces(at + word.size());
            const std::string name = identifierAt(nameAt);
            if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0]))) continue;
            // Whichever comes first decides: "class Waiter;" meets the semicolon and is only a
            // declaration, while "class Waiter : public Component {" meets the brace and opens a
            // scope.
            const size_t stop = code.find_first_of(";{", nameAt);
            if (stop != std::string::npos && code[stop] == '{') scopeStarts[nameAt] = name;
        }
    }

    std::vector<NamedCall> calls;
    for (const char* callName : kCallNames) {
        const std::string word = callName;
        for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + word.size())) {
            // Both neighbours are checked so that a longer identifier containing one of the names
            // is not counted.
            if (at > 0 && isIdentifierChar(code[at - 1])) continue;
            if (at + word.size() < code.size() && isIdentifierChar(code[at + word.size()])) continue;
            const size_t open = skipSpaces(at + word.size());
            // Without a parenthesis it is a mention, not a call. A declaration does pass, but with
            // no literal in its first parameter it adds nothing.
            if (open >= code.size() || code[open] != '(') continue;
            // The first argument runs to the first comma or closing parenthesis outside brackets.
            size_t pos = open + 1;
            // A closing bracket at depth 0 belongs to the call itself and ends the argument. In
            // invoke("btnEvents", OpArg(std::string("pause"))) the scan stops at the first comma,
            // so "pause" is not taken for an operation. Commas and brackets inside strings are
            // already blanked and cannot upset the count.
            for (int depth = 0; pos < code.size(); ++pos) {
                const char c = code[pos];
                if (c == '(' || c == '[' || c == '{') ++depth;
                else if ((c == ')' || c == ']' || c == '}') && depth-- == 0) break;
                else if (c == ',' && depth == 0) break;
            }
            size_t before = at;
            while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1]))) --before;
            // A "." or "->" before the name, spaces aside, means the call goes to some object
            // whose type the text does not tell, so the caller stays empty.
            const bool onItself = !(before >= 1 && code[before - 1] == '.') && !(before >= 2 && code.compare(before - 2, 2, "->") == 0);
            std::string caller;
            if (onItself) {
                // upper_bound gives the first scope after the call, so the one before it is the
                // nearest start above. Scopes have no recorded end: each lasts until the next
                // begins. If none precedes the call, the caller stays empty.
                auto scope = scopeStarts.upper_bound(at);
                if (scope != scopeStarts.begin()) caller = std::prev(scope)->second;
            }
            const int line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(at), '\n'));
            // Takes every literal inside the argument, so both names in won ? "showWin" :
            // "showFail" are checked.
            for (const ReadSource::Literal& literal : read.literals)
                if (literal.start > open && literal.start < pos) calls.push_back({line, literal.text, caller});
        }
    }
    // The calls were gathered one method name at a time; sorting puts them in line order. It must
    // be stable so that the literals of one call, which share a line, keep their order.
    std::stable_sort(calls.begin(), calls.end(), [](const NamedCall& a, const NamedCall& b) { return a.line < b.line; });
    return calls;
}

struct ScanCase {
    const char* label;
    const char* source;
    // Compared in order, so it must follow the lines of the source; line numbers are not compared.
    std::vector<std::pair<std::string, std::string>> expected;  // name, caller
};

class NamedCallScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(NamedCallScanTest, FindsTheLiteralNamesAndWhoCallsThemOnItself) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const NamedCall& c : findNamedCalls(GetParam().source)) found.emplace_back(c.name, c.caller);
    EXPECT_EQ(found, GetParam().expected);
}

// The label becomes part of the test's name, so each must be unique and made of letters and digits
// only.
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
                 {}},
        ScanCase{"quotesInCharactersAndRawText",
                 "void A::b() {\n    const char quote = '\"';\n    callLater(\"real\", 1);\n"
                 "    const char* json = R\"x(invoke(\"fake\"))x\";\n}\n",
                 {{"real", "A"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Components that C++ already reaches by registered name but that are not built yet. Their
// names are checked against the type the day it is registered.
const std::map<std::string, std::set<std::string>>& awaitedTypes() {
    // Maps a type's name to the operations that C++ calls on it.
    static const std::map<std::string, std::set<std::string>> types{
        {"NOSManager", {"onNosParticles", "offNosParticles"}},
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
        // While the type is unregistered its listed names are accepted. Once it is registered the
        // list no longer excuses anything, and the name must be an operation the type really has.
        return !type || type->op(name);
    }
    return false;
}

// A call made on itself is held to the operations of its own class. Any other call, or one from a
// class that is not registered, only has to name an operation of some registered type or an
// awaited one.
TEST(OperationNamesTest, EveryNameCxxPassesIsARegisteredOperationOfTheRightType) {
    const fs::path root = Content::defaultRoot().parent_path();
    ASSERT_TRUE(fs::is_directory(root / "game")) << "no source tree at " << root;
    const TypeRegistry& registry = TypeRegistry::global();

    // The operations of all registered types together, for calls whose target type is unknown.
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
            // An empty file sets the buffer's fail bit, but str() still returns an empty text and
            // the scan finds nothing in it.
            buffer << in.rdbuf();
            const std::string where = fs::relative(entry.path(), root).string();
            for (const NamedCall& call : findNamedCalls(buffer.str())) {
                ++callsSeen;
                // Null also when the enclosing class is not a registered component, which sends
                // the call to the looser check.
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
    // Guards against passing for want of input: with no files read there would be no problems
    // either.
    EXPECT_GT(callsSeen, 0u) << "the scan found no named calls at all: the source tree was not read";
    // Reported together at the end, so one run shows every bad name with its file and line.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace ks::test
