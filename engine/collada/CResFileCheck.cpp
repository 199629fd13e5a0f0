/*
 * Walks the records of a relocated image from its root and reports the first check that fails as a
 * text, or null. The extent of a record or list is checked before its fields are read, so the
 * order of the checks within each method matters. The same walk serves both states of an image:
 * before the post-load pass the cross references are still plain indices and are passed over,
 * afterwards they are followed as links. Nothing is written to the image, so the walk can be
 * repeated whenever the records have changed.
 */
#include "CResFileCheck.h"

#include "vdrArray.h"

namespace vdr
{
namespace collada
{

namespace
{

// Lives for one checkRecords call and keeps references to the image and root, which must outlast
// it. Each check returns false once a reason is stored, and the callers pass that false straight
// up.
class CRecordCheck
{
public:
    CRecordCheck(const res::File& image, const SCollada& root)
        : Image(image), Root(root), Processed(root.PostProcessed.get() != 0)
    {}

    const c8* run()
    {
        // The libraries come first because every later step iterates over those lists. The &&
        // chain stops at the first failure, so no step runs on a list that was refused.
        const bool sound =
            libraries() && identifiers() && each(Root.Animations, &CRecordCheck::animation) &&
            each(Root.Images, &CRecordCheck::image) && each(Root.Materials, &CRecordCheck::material) &&
            each(Root.Effects, &CRecordCheck::effect) && each(Root.Controllers, &CRecordCheck::controller) &&
            each(Root.VisualScenes, &CRecordCheck::visualScene) && list(Root.Scene) && instances(Root.Scene);
        return sound ? nullptr : Error;
    }

private:
    // Applies a member check to each record and stops at the first that fails; an empty list
    // passes. The list's extent must have been checked already.
    template <class T>
    bool each(const res::vector<T>& v, bool (CRecordCheck::*check)(const T&))
    {
        for (const T& r : v)
            if (!(this->*check)(r))
                return false;
        return true;
    }

    bool fail(const c8* why)
    {
        Error = why;
        return false;
    }

    bool optionalText(const res::String& s) { return s.isNull() || Image.isText(s) || fail("text outside the image"); }

    template <class T>
    bool list(const res::vector<T>& v)
    {
        return Image.holds(v) || fail("list outside the image");
    }

    template <class T>
    bool record(const res::Rel32<T>& p, u64 bytes = sizeof(T))
    {
        return Image.reaches(p, bytes) || fail("record outside the image");
    }

    //! A link of a processed image onto a record of the list (null allowed
    //! where nullable).
    template <class T, class U>
    bool link(const res::Rel32<T>& field, const res::vector<U>& list, bool nullable)
    {
        // Null is tested on its own because a raw offset of 0 would otherwise be measured as a
        // link onto the field itself.
        if (field.isNull())
            return nullable || fail("missing link in a processed image");
        if (list.empty())
            return fail("link outside its list in a processed image");
        // The offset counts from the field's own position. Working in 64-bit distances from the
        // image start avoids forming a pointer that may lie outside it. With records of 20 bytes,
        // a list at 400 and a field at 100 holding 340, at is 440 and d is 40: record 2, accepted
        // if the list has at least 3. A d of 50 would land inside a record and is refused.
        const s64 base = reinterpret_cast<const u8*>(list.pointer()) - Image.Image;
        const s64 at = reinterpret_cast<const u8*>(&field) - Image.Image + field.raw();
        const s64 d = at - base;
        if (d < 0 || d % static_cast<s64>(sizeof(U)) != 0 ||
            static_cast<u64>(d / static_cast<s64>(sizeof(U))) >= list.size())
            return fail("link outside its list in a processed image");
        return true;
    }

    bool libraries()
    {
        return list(Root.Animations) && list(Root.Clips) && list(Root.Cameras) && list(Root.Lights) &&
               list(Root.Images) && list(Root.Effects) && list(Root.Materials) && list(Root.Geometries) &&
               list(Root.Controllers) && list(Root.Emitters) && list(Root.Forces) && list(Root.VisualScenes) &&
               list(Root.Scene);
    }

    template <class T>
    bool ids(const res::vector<T>& v)
    {
        for (const T& r : v)
            if (!optionalText(r.Id))
                return false;
        return true;
    }

    // Clips have only their Name checked, while visual scenes have both a Name and an Id checked.
    bool identifiers()
    {
        for (const SAnimationClip& c : Root.Clips)
            if (!optionalText(c.Name))
                return false;
        for (const SVisualScene& v : Root.VisualScenes)
            if (!optionalText(v.Name))
                return false;
        return ids(Root.Animations) && ids(Root.Cameras) && ids(Root.Lights) && ids(Root.Images) && ids(Root.Effects) &&
               ids(Root.Materials) && ids(Root.Geometries) && ids(Root.Controllers) && ids(Root.Emitters) &&
               ids(Root.Forces) && ids(Root.VisualScenes);
    }

    bool source(const res::Rel32<SSource>& s, bool nullable)
    {
        if (s.isNull())
            return nullable || fail("missing source in a processed image");
        return record(s);
    }

    bool animation(const SAnimation& a)
    {
        if (!a.Channel.isNull() && (!record(a.Channel) || !optionalText(a.Channel->Target)))
            return false;
        const u32 n = a.SamplerCount;
        if (n == 0)
            return true;
        // The 64-bit product cannot wrap, so a huge count cannot shrink to a small size that
        // passes. The reason given here replaces the one record() has just stored.
        if (n > 0x7fffffffu || !record(a.Samplers, static_cast<u64>(n) * sizeof(SSampler)))
            return fail("samplers outside the image");
        // Until the post-load pass the sampler fields hold source indices, which must not be
        // followed as offsets.
        if (!Processed)
            return true;
        for (u32 i = 0; i < n; ++i) {
            const SSampler& s = a.Samplers.get()[i];
            if (!source(s.Input, false) || !source(s.Output, false) || !source(s.InTangent, true) ||
                !source(s.OutTangent, true))
                return false;
        }
        // The tracks read the first sampler's key times and key values.
        const SSampler& first = a.Samplers.get()[0];
        // Without a channel the key size is unknown; 0 makes keys() skip the output values, while
        // the input times are still checked at 4 bytes each.
        const u32 keySize = a.Channel.isNull() ? 0 : getKeySize(a.Channel->ChannelType);
        return keys(*first.Input.get(), 4) && keys(*first.Output.get(), keySize);
    }

    // The source record itself must have been checked before. For 30 keys of 4 bytes the values
    // must reach 120 bytes.
    bool keys(const SSource& s, u32 keySize)
    {
        const u64 n = s.Count;
        if (n == 0 || keySize == 0)
            return true;
        return (n <= 0x7fffffffu && Image.reaches(s.Values, n * keySize)) || fail("animation keys outside the image");
    }

    bool image(const SImage& i)
    {
        if (!optionalText(i.FileName))
            return false;
        if (!i.isFileList())
            return true;
        if (!record(i.Data))
            return false;
        // Readable only because record() has just covered the whole SImageFileList.
        const SImageFileList& l = *i.getFileList();
        if (!animation(l.Animation))
            return false;
        // An animation may have no sampler, but a file list needs one, and also three consecutive
        // sources, since sources 1 and 2 are read below.
        if (l.Animation.SamplerCount == 0 || !record(l.Animation.Sources, 3 * sizeof(SSource)))
            return fail("image list without its sampler or sources");
        const u64 keys = l.getKeyCount();
        if (keys == 0)
            return true;
        // Both sources take 4 bytes per key, so 12 keys need 48 bytes in each. This has to precede
        // the loop, which reads the file names from this data.
        if (keys > 0x7fffffffu || !record(l.getSource(1).Values, 4 * keys) || !record(l.getSource(2).Values, 4 * keys))
            return fail("image list keys outside the image");
        for (u64 k = 0; k < keys; ++k)
            if (!optionalText(l.getFileNames()[k]))
                return false;
        return true;
    }

    bool material(const SMaterial& m)
    {
        // The effect is required and both images are optional, matching the post-load pass, which
        // turns an image index of -1 into null but refuses that for an effect.
        return !Processed || (link(m.Effect, Root.Effects, false) && link(m.Image, Root.Images, true) &&
                              link(m.SecondImage, Root.Images, true));
    }

    bool effect(const SEffect& e)
    {
        if (!list(e.TextureSlots) || !list(e.Images))
            return false;
        for (u32 p = 0; p < SEffect::PARAMETER_COUNT; ++p) {
            const SColorOrTexture& param = e.getParameter(p);
            if (!param.isTexture()) {
                if (!param.Value.isNull() && !record(param.Value, sizeof(SColorBytes)))
                    return false;
                continue;
            }
            // Two steps: first the list header must lie inside the image, then the entries it
            // counts.
            if (!record(param.Value, sizeof(STextureRefList)))
                return false;
            const STextureRefList& refs = *param.getTextures();
            if (!list(refs))
                return false;
            if (Processed)
                for (const STextureRef& r : refs)
                    if (!link(r.Slot, e.TextureSlots, false))
                        return false;
        }
        // Completes the chain from parameter to texture slot, to the effect's image reference, to
        // the root's image. Each link must land in its own list, so that a reader can follow the
        // chain without checking again.
        if (Processed) {
            for (const STextureSlot& s : e.TextureSlots)
                if (!link(s, e.Images, false))
                    return false;
            for (const SImageRef& i : e.Images)
                if (!link(i, Root.Images, false))
                    return false;
        }
        return true;
    }

    bool controller(const SController& c)
    {
        // Only a morph is followed further. For both skin kinds just the fixed-size record is
        // checked, and any other type passes unread.
        switch (c.Type.get()) {
        case SController::SKIN:
            return record(c.Data, sizeof(SSkin));
        case SController::MODULAR_SKIN:
            return record(c.Data, sizeof(SModularSkin));
        case SController::MORPH: {
            if (!record(c.Data, sizeof(SMorph)))
                return false;
            const SMorph& m = *c.getMorph();
            if (!list(m.Targets))
                return false;
            // One 4-byte weight per target: 5 targets need 20 bytes. With no targets the weights
            // are not looked at.
            if (!m.Targets.empty() && !record(m.Weights, 4 * static_cast<u64>(m.Targets.size())))
                return false;
            if (Processed)
                for (const res::Rel32<SGeometry>& t : m.Targets)
                    if (!link(t, Root.Geometries, false))
                        return false;
            return true;
        }
        default:
            return true;
        }
    }

    bool visualScene(const SVisualScene& v) { return nodes(v.Nodes); }

    bool bindings(const res::vector<SMaterialBinding>& v)
    {
        if (!list(v))
            return false;
        for (const SMaterialBinding& b : v)
            if (!optionalText(b.File) || !optionalText(b.Reference))
                return false;
        return true;
    }

    //! The instance records of the scene and of the nodes, with the texts
    //! and lists they name: a file cut short ends inside one of them as
    //! readily as inside any other record. A null instance is skipped when
    //! the scene is built.
    bool instances(const res::vector<SInstance>& v)
    {
        for (const SInstance& i : v) {
            if (i.Instance.isNull())
                continue;
            // The type alone decides which record Instance points to, and so how many bytes must
            // be there before get() is used. An unlisted type passes with its record unread.
            switch (i.Type.get()) {
            case SInstance::CAMERA:
            case SInstance::LIGHT:
            case SInstance::VISUAL_SCENE:
            case SInstance::FORCE:
                if (!instanceRecord<SInstanceRef>(i) || !optionalText(i.get<SInstanceRef>()->Reference))
                    return false;
                break;
            case SInstance::GEOMETRY: {
                if (!instanceRecord<SInstanceGeometry>(i))
                    return false;
                const SInstanceGeometry& g = *i.get<SInstanceGeometry>();
                if (!optionalText(g.File) || !optionalText(g.Reference) || !bindings(g.Materials))
                    return false;
                break;
            }
            case SInstance::CONTROLLER: {
                if (!instanceRecord<SInstanceController>(i))
                    return false;
                const SInstanceController& c = *i.get<SInstanceController>();
                if (!optionalText(c.Reference) || !bindings(c.Materials))
                    return false;
                break;
            }
            case SInstance::EMITTER: {
                if (!instanceRecord<SInstanceEmitter>(i))
                    return false;
                const SInstanceEmitter& e = *i.get<SInstanceEmitter>();
                if (!optionalText(e.Reference) || !bindings(e.Materials) || !list(e.Forces))
                    return false;
                for (const res::String& f : e.Forces)
                    if (!optionalText(f))
                        return false;
                break;
            }
            default:
                break;
            }
        }
        return true;
    }

    // The size comes from the T that the caller picked by instance type.
    template <class T>
    bool instanceRecord(const SInstance& i)
    {
        return Image.reaches(i.Instance, sizeof(T)) || fail("instance record outside the image");
    }

    //! The node trees, without recursion: a file may nest deeply. Every visit
    //! costs one unit of a budget of one node record per 76 bytes of the
    //! image, so lists that share or loop back on each other end the walk.
    bool nodes(const res::vector<SNode>& top)
    {
        // One sibling list in progress; next is the index of the node to visit when the walk
        // returns to it.
        struct Level
        {
            const SNode* nodes;
            u32 count;
            u32 next;
        };
        core::array<Level> stack;
        // An image of 7600 bytes allows 100 visits, and the 101st fails. Each visual scene starts
        // with a budget of its own.
        u64 budget = Image.Size / sizeof(SNode);
        if (!list(top))
            return false;
        stack.push_back(Level{top.pointer(), top.size(), 0});
        while (!stack.empty()) {
            Level& level = stack.getLast();
            // Also removes a top list that was empty from the start.
            if (level.next == level.count) {
                stack.erase(stack.size() - 1);
                continue;
            }
            // next moves on before the children are pushed, so the walk resumes at the following
            // sibling. The push may move the stack's storage, after which level must not be used;
            // n stays good because it refers to the image.
            const SNode& n = level.nodes[level.next++];
            if (budget-- == 0)
                return fail("node lists loop back");
            if (!optionalText(n.UID) || !optionalText(n.Name) || !optionalText(n.ScopeId) || !list(n.Children) ||
                !list(n.Instances) || !instances(n.Instances))
                return false;
            if (!n.Children.empty())
                stack.push_back(Level{n.Children.pointer(), n.Children.size(), 0});
        }
        return true;
    }

    const res::File& Image;
    const SCollada& Root;
    // Read once, so one run treats all records as being in the same state.
    const bool Processed;
    // Points only to string literals, so the reason outlives the checker. If fail() is called
    // twice on the way out, the later text stays.
    const c8* Error = nullptr;
};

} // namespace

// Returns the field by reference because its offset counts from its own address. The header must
// already be loaded, and the caller checks with reaches() before following the field.
const res::Rel32<SCollada>& rootField(const res::File& image)
{
    return *reinterpret_cast<const res::Rel32<SCollada>*>(image.Image + 28);
}

const c8* checkRecords(const res::File& image, const SCollada& root)
{
    return CRecordCheck(image, root).run();
}

} // namespace collada
} // namespace vdr
