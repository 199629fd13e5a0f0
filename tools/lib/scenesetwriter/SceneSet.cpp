/*
 * Turns a description into scene files in stages: check it, lay out one text per file name, build
 * each text into an image in memory, and write the images together at the end. A failure in any
 * stage returns with the reason in error, and the stages before the last touch no file.
 */
#include "SceneSet.h"
#include "SceneText.h"

#include "lib/bdaewriter/Bdae.h"
#include "lib/toolcli/CommandLine.h"

namespace qbxscenes
{
// In this map a repeated file name keeps the scene laid out last, so a prop replaces a library and
// a library replaces a player.
std::map<std::string, std::string> sceneTexts(const Description& d)
{
    std::map<std::string, std::string> out;
    for (const Player& p : d.players)
        out[p.file] = playerScene(d, p);
    for (const Library& l : d.libraries)
        out[l.file] = libraryScene(d, l);
    for (const Prop& p : d.props) {
        switch (p.kind) {
        case Prop::Stadium:
            out[p.file] = stadiumScene(d, p);
            break;
        case Prop::Ball:
            out[p.file] = ballScene(d, p);
            break;
        case Prop::Helmet:
            out[p.file] = helmetScene(d, p);
            break;
        case Prop::Coin:
            out[p.file] = coinScene(d, p);
            break;
        case Prop::Coverflow:
            out[p.file] = coverflowScene(d, p);
            break;
        }
    }
    return out;
}

bool writeScenes(const Description& d, const std::string& folder, std::string& error)
{
    if (!checkDescription(d, error))
        return false;
    const std::map<std::string, std::string> texts = sceneTexts(d);
    if (texts.empty()) {
        error = "the description names no scene (player, library, stadium, ball, helmet, coin or coverflow)";
        return false;
    }
    std::vector<std::pair<std::string, bdae::BuiltImage>> images;
    for (const auto& s : texts) {
        bdae::BuiltImage image;
        std::string why;
        if (!bdae::write(s.second, image, why)) {
            error = s.first + ": " + why;
            return false;
        }
        images.emplace_back(s.first, std::move(image));
    }
    // paths runs parallel to images: index i means the same scene in both.
    std::vector<std::string> paths;
    for (const auto& i : images)
        paths.push_back(folder + "/" + i.first);
    if (!cli::noInputAmong(paths, error))
        return false;
    // The entries point into the bytes that images holds, so images must stay alive and unchanged
    // until writeFiles returns.
    std::vector<cli::FileBytes> files;
    for (std::size_t i = 0; i < images.size(); ++i)
        files.push_back({paths[i], images[i].second.bytes.data(), images[i].second.bytes.size()});
    return cli::writeFiles(files, error);
}

} // namespace qbxscenes
