// The data set's scenes through the engine's scene-file cache: whole, and
// holding the nodes, clips and pictures the game finds in them.
#include "FileChecks.h"
#include "lib/toolcli/CommandLine.h"

#include "lib/bdaewriter/Bdae.h"
#include "io/CMemoryReadFile.h"
#include "collada/CResFile.h"
#include "collada/CResFileManager.h"
#include "collada/SCollada.h"

#include <set>
#include <sstream>

namespace datacheck
{
namespace
{
void nodeNames(const vdr::res::vector<vdr::collada::SNode>& nodes, std::set<std::string>& names, int depth)
{
    if (depth > 64)
        return;
    for (const vdr::collada::SNode& n : nodes) {
        if (const char* name = n.Name.c_str())
            names.insert(name);
        nodeNames(n.Children, names, depth + 1);
    }
}

// The first field of a loaded scene's records, walked as the file format
// gives them, that leads outside the file, by its name ("reference"); empty
// when every one lies inside.
std::string fieldOutside(const vdr::collada::CResFile& scene)
{
    std::istringstream listing(bdae::dump(scene));
    const std::string mark = " <outside>";
    for (std::string line; std::getline(listing, line);)
        if (line.size() > mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0) {
            const std::size_t name = line.find_first_not_of(' ');
            return line.substr(name, line.size() - mark.size() - name);
        }
    return "";
}
} // namespace

// Loads a scene through the engine's scene-file cache, as the game's scene
// building and animation sets do, and looks for what the game finds in it:
// its named nodes, its clips, and the pictures it names in the folder.
std::string checkScene(const std::string& folder, const std::string& name, const char* pattern,
                       const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || bytes.size() > 0x7fffffff)
        return "empty";
    vdr::collada::CResFileManager* cache = new (vdr::EMH_DEFAULT) vdr::collada::CResFileManager(nullptr);
    vdr::io::CMemoryReadFile* file = new (vdr::EMH_DEFAULT)
        vdr::io::CMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), name.c_str(), false);
    vdr::collada::CResFile* res = cache->load(file, false, nullptr, false);
    std::string why;
    vdr::collada::SCollada* root = res ? res->getRoot() : nullptr;
    const std::string outside = root ? fieldOutside(*res) : std::string();
    if (!root) {
        // The cache says why on the log; the reason is read again here.
        file->seek(0);
        vdr::collada::CResFile* probe = new (vdr::EMH_DEFAULT) vdr::collada::CResFile(name.c_str(), file, false);
        const char* error = probe->getError();
        why = std::string("does not load as a scene file") + (error ? std::string(": ") + error : std::string());
        probe->drop();
    } else if (!outside.empty()) {
        // The loader leaves some records to the code that uses them, which
        // then takes the scene as it would one without them.
        why = "names in its field " + outside + " a record or text outside the file: it is cut short or damaged";
    } else {
        std::set<std::string> names;
        for (const vdr::collada::SVisualScene& v : root->VisualScenes)
            nodeNames(v.Nodes, names, 0);
        const DataFiles::SceneContent* content = DataFiles::sceneContent(pattern);
        std::istringstream wanted(content ? content->nodes : "");
        for (std::string node; wanted >> node;)
            if (!names.count(node))
                why += (why.empty() ? "lacks the node " : ", ") + node;
        const int clips = static_cast<int>(root->Clips.size());
        if (content && clips < content->clips)
            why += (why.empty() ? "" : "; ") + std::string("holds ") + std::to_string(clips) + " clips of " +
                   std::to_string(content->clips);
        for (const vdr::collada::SImage& image : root->Images) {
            const char* picture = image.FileName.c_str();
            if (!picture || !cli::whyUnreadable(folder + picture).empty())
                why += (why.empty() ? "" : "; ") + std::string("names the missing picture ") + (picture ? picture : "");
        }
    }
    cache->drop();
    file->drop();
    return why;
}
} // namespace datacheck
