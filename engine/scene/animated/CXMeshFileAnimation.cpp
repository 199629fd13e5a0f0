// The animation objects of an X file: sets, animations of one frame each,
// and their rotation, scale, position and matrix keys, stored as read.

#include "CXMeshFileLoader.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

// Adds copies of the keys in from after those already in to, keeping their order. The target may
// already hold keys from an earlier Animation object for the same frame, so nothing is replaced.
// The two must be different arrays, because the loop tests from.size() on each pass and would
// never catch up with a list that grows as it copies.
template <class K>
void appendKeys(core::array<K>& to, const core::array<K>& from)
{
    to.reallocate(to.size() + from.size());
    for (u32 i = 0; i < from.size(); ++i)
        to.push_back(from[i]);
}

} // namespace

// Runs through the Animation objects up to the closing brace. The set's name is read only to get
// past it. Keys are filed by frame name alone, so several sets that animate the same frame add to
// the same joint.
bool CXMeshFileLoader::parseDataObjectAnimationSet()
{
    core::stringc name;
    if (!readHeadOfDataObject(&name)) {
        os::Printer::log("No opening brace in Animation Set found in x file", ELL_WARNING);
        return false;
    }
    for (;;) {
        const core::stringc objectName = getNextToken();
        if (objectName.empty()) {
            os::Printer::log("Unexpected ending found in Animation set in x file.", ELL_WARNING);
            return false;
        }
        if (objectName == "}")
            return true;
        if (objectName == "Animation") {
            if (!parseDataObjectAnimation())
                return false;
        } else {
            os::Printer::log("Unknown data object in animation set in x file", objectName.c_str(), ELL_WARNING);
            if (!parseUnknownDataObject())
                return false;
        }
    }
}

bool CXMeshFileLoader::parseDataObjectAnimation()
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Animation found in x file", ELL_WARNING);
        return false;
    }
    // The keys collect in a scratch joint and reach the real one only when
    // the whole object was read.
    ISkinnedMesh::SJoint animationDump;
    // The reference "{ name }" may stand before, between or after the keys, so the target is
    // looked up only once the closing brace is reached. If there are several references, the last
    // one counts.
    core::stringc frameName;

    for (;;) {
        const core::stringc objectName = getNextToken();
        if (objectName.empty()) {
            os::Printer::log("Unexpected ending found in Animation in x file.", ELL_WARNING);
            return false;
        }
        if (objectName == "}")
            break;
        if (objectName == "AnimationKey") {
            if (!parseDataObjectAnimationKey(&animationDump))
                return false;
        } else if (objectName == "AnimationOptions") {
            if (!parseUnknownDataObject())
                return false;
        } else if (objectName == "{") {
            frameName = getNextToken();
            if (!checkForClosingBrace()) {
                os::Printer::log("Unexpected ending found in Animation in x file.", ELL_WARNING);
                return false;
            }
        } else {
            os::Printer::log("Unknown data object in animation in x file", objectName.c_str(), ELL_WARNING);
            if (!parseUnknownDataObject())
                return false;
        }
    }

    // Without a frame name the collected keys are dropped, yet the result is true so that the rest
    // of the set is still read.
    if (frameName.empty()) {
        os::Printer::log("joint name was never given", ELL_WARNING);
        return true;
    }
    core::array<ISkinnedMesh::SJoint*>& joints = AnimatedMesh->getAllJoints();
    ISkinnedMesh::SJoint* joint = nullptr;
    for (u32 i = 0; i < joints.size() && !joint; ++i)
        if (joints[i]->Name == frameName)
            joint = joints[i];
    // An animation may come before its frame in the file. The joint is then made here without a
    // parent, and parseDataObjectFrame later finds it by name and hangs it into the tree instead
    // of creating a second one.
    if (!joint) {
        joint = AnimatedMesh->createJoint(nullptr);
        joint->Name = frameName;
    }
    appendKeys(joint->PositionKeys, animationDump.PositionKeys);
    appendKeys(joint->ScaleKeys, animationDump.ScaleKeys);
    appendKeys(joint->RotationKeys, animationDump.RotationKeys);
    return true;
}

// Reads one list of keys of a single type into the given joint, which is the caller's scratch
// joint. Type 0 holds rotations, 1 scales, 2 positions, and 3 and 4 whole matrices. A false result
// makes the caller give up the whole Animation, so the keys read before the failure never reach
// the mesh.
bool CXMeshFileLoader::parseDataObjectAnimationKey(ISkinnedMesh::SJoint* joint)
{
    if (!readHeadOfDataObject()) {
        os::Printer::log("No opening brace in Animation Key found in x file", ELL_WARNING);
        return false;
    }
    // Held unsigned, so a negative number in the file becomes a large one and fails the same test
    // as an unknown type.
    const u32 keyType = readInt();
    if (keyType > 4) {
        os::Printer::log("Unknown key type found in Animation Key in x file", ELL_WARNING);
        return false;
    }
    const u32 numberOfKeys = readInt();
    if (numberOfKeys == 0)
        checkForOneFollowingSemicolons();

    for (u32 i = 0; i < numberOfKeys; ++i) {
        // Each key takes at least its time, count and numbers: a count
        // beyond the data is the end of the data, not a loop to run out.
        if (ReadPos >= DataEnd) {
            os::Printer::log("Unexpected ending found in Animation Key in x file.", ELL_WARNING);
            return false;
        }
        const f32 time = static_cast<f32>(readInt());
        const u32 numbers = readInt();
        switch (keyType) {
        case 0: {
            if (numbers != 4) {
                os::Printer::log("Expected 4 numbers in animation key in x file", ELL_WARNING);
                return false;
            }
            // The file puts w first, while quaternion::set takes it last: the numbers 1, 0, 0, 0
            // become set(0, 0, 0, 1), the identity.
            const f32 w = readFloat();
            const f32 x = readFloat();
            const f32 y = readFloat();
            const f32 z = readFloat();
            if (!checkForTwoFollowingSemicolons()) {
                os::Printer::log("No finishing semicolon after quaternion animation key in x file", ELL_WARNING);
                return false;
            }
            // The key is created only after its numbers and separators were accepted, so no key is
            // left without a time or value.
            ISkinnedMesh::SRotationKey* key = AnimatedMesh->createRotationKey(joint);
            key->Frame = time;
            key->Rotation.set(x, y, z, w);
            break;
        }
        case 1:
        case 2: {
            if (numbers != 3) {
                os::Printer::log("Expected 3 numbers in animation key in x file", ELL_WARNING);
                return false;
            }
            core::vector3df vector;
            readVector3(vector);
            if (!checkForTwoFollowingSemicolons()) {
                os::Printer::log("No finishing semicolon after vector animation key in x file", ELL_WARNING);
                return false;
            }
            if (keyType == 2) {
                ISkinnedMesh::SPositionKey* key = AnimatedMesh->createPositionKey(joint);
                key->Frame = time;
                key->Position = vector;
            } else {
                ISkinnedMesh::SScaleKey* key = AnimatedMesh->createScaleKey(joint);
                key->Frame = time;
                key->Scale = vector;
            }
            break;
        }
        default: {
            if (numbers != 16) {
                os::Printer::log("Expected 16 numbers in animation key in x file", ELL_WARNING);
                return false;
            }
            // The matrix can start uninitialised because the loop below writes all 16 elements.
            core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
            for (u32 e = 0; e < 16; ++e)
                m[e] = readFloat();
            checkForOneFollowingSemicolons();
            if (!checkForOneFollowingSemicolons()) {
                os::Printer::log("No finishing semicolon after matrix animation key in x file", ELL_WARNING);
                return false;
            }
            // A matrix key is split into a rotation and a position key with the same time.
            // Elements 12 to 14 hold the translation. No scale key is made, so the joint's scale
            // list is unaffected by matrix keys.
            ISkinnedMesh::SRotationKey* rotation = AnimatedMesh->createRotationKey(joint);
            rotation->Frame = time;
            rotation->Rotation = core::quaternion(m);
            ISkinnedMesh::SPositionKey* position = AnimatedMesh->createPositionKey(joint);
            position->Frame = time;
            position->Position.set(m[12], m[13], m[14]);
            break;
        }
        }
    }

    // A failed check in text has read one token, a closing brace the next
    // step wants: step back over it.
    if (!checkForOneFollowingSemicolons() && !IsBinary && ReadPos > FileData)
        --ReadPos;
    if (!checkForClosingBrace()) {
        os::Printer::log("No closing brace in animation key in x file", ELL_WARNING);
        return false;
    }
    return true;
}

} // namespace scene
} // namespace vdr
