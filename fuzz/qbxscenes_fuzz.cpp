// The scene generator's description readers over untrusted text: the input
// is read as a scene description, as a clip table and as table lines with
// number rows. Whatever they accept must lay out as scene files: every scene
// of an accepted, consistent description builds through the bdae writer.
// Seeds: the data set's own description, a clip table, number rows, and
// lines cut or out of range.
#include <cstdint>
#include <string>

#include "lib/bdaewriter/Bdae.h"
#include "lib/scenesetwriter/SceneSet.h"
#include "support/FuzzAppFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    qbxscenes::Description d;
    std::string error;
    qbxscenes::readClipTable(text, "clips", d, error);
    qbxscenes::readNumberRows(text, "tables", d, error);
    if (!qbxscenes::readDescription(text, "scenes", d, error)) {
        fuzzCheck(error.rfind("scenes:", 0) == 0);
        return 0;
    }
    if (!qbxscenes::checkDescription(d, error))
        return 0;
    for (const auto& scene : qbxscenes::sceneTexts(d)) {
        bdae::BuiltImage image;
        fuzzCheck(bdae::write(scene.second, image, error));
    }
    return 0;
}
