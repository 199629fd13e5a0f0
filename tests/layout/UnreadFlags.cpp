#include "UnreadFlags.h"

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ClangTools.h"

namespace fs = std::filesystem;

namespace qbxlayout
{

std::vector<std::string> findUnreadFlags(const std::string& clangQuery, const fs::path& build, const fs::path& root)
{
    std::vector<std::string> files;
    std::string error;
    if (!compiledFiles(build, root, "source", files, error))
        return {error};
    // A member expression whose parent is a built-in assignment is its left
    // side (the right side is read through a conversion to a value), and so
    // is an element's base decayed to a pointer under a subscript there.
    const std::vector<std::string> commands = {
        "-c",
        "set bind-root false",
        "-c",
        "set output dump",
        "-c",
        "let flag fieldDecl(hasParent(cxxRecordDecl(hasName(\"::GameplayManager\"))), "
        "anyOf(hasType(booleanType()), hasType(arrayType(hasElementType(booleanType())))))",
        "-c",
        "match flag.bind(\"declared\")",
        "-c",
        "match memberExpr(member(flag.bind(\"read\")), "
        "unless(hasParent(binaryOperator(isAssignmentOperator()))), "
        "unless(hasParent(implicitCastExpr(hasCastKind(\"CK_ArrayToPointerDecay\"), "
        "hasParent(arraySubscriptExpr(hasParent(binaryOperator(isAssignmentOperator()))))))))"};
    std::string out;
    if (!runClangTool(clangQuery, build, commands, files, out, error))
        return {error};

    // Each bound node is dumped after its "Binding for "NAME":" line, the
    // field as "FieldDecl 0x... <FILE:L:C, col:C> col:C [referenced] NAME 'bool'".
    static const std::regex field(R"(^FieldDecl 0x[0-9a-f]+ <([^:<>]+):\d+:\d+[^>]*> .*?(\w+) '[^']*')");
    std::map<std::string, std::string> declared;
    std::set<std::string> read;
    std::istringstream text(out);
    std::string binding;
    for (std::string line; std::getline(text, line);) {
        std::smatch m;
        if (line.rfind("Binding for \"", 0) == 0) {
            binding = line;
        } else if (!binding.empty() && std::regex_search(line, m, field)) {
            if (binding == "Binding for \"declared\":")
                declared.emplace(m[2].str(), relativeName(root, m[1].str()));
            else
                read.insert(m[2].str());
            binding.clear();
        }
    }
    std::vector<std::string> faults;
    for (const auto& [flag, file] : declared)
        if (!read.count(flag))
            faults.push_back(flag + " (" + file + "): no code of the game reads it; drop it, or give it its reader");
    return faults;
}

} // namespace qbxlayout
