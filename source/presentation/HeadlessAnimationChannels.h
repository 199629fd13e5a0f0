#ifndef QBX_HEADLESS_ANIMATION_CHANNELS_H_INCLUDED
#define QBX_HEADLESS_ANIMATION_CHANNELS_H_INCLUDED

#include <cstdint>
#include <functional>

#include "IAnimationChannels.h"
#include "ITimelineController.h"

//! A timeline over one library's clips, advanced by the scene time: scaled
//! steps, a looping clip wraps (and calls the end hook at every wrap), a
//! one-shot clamps at its end and calls it once until a jump or a new clip.
class HeadlessTimeline : public vdr::scene::ITimelineController
{
public:
    //! Clip lengths of a library: (library, clip) -> ms.
    typedef std::function<int32_t(int32_t library, int32_t clip)> ClipLengths;
    //! Every clip of a library starts this far after the previous one, so that
    //! readers must measure from the clip's start.
    static constexpr int32_t CLIP_SPACING = 10000;

    explicit HeadlessTimeline(ClipLengths lengths) : m_lengths(std::move(lengths)) {}

    void update(vdr::s32 sceneTimeMs) override;
    void jumpTo(vdr::s32 time) override;
    void setClip(vdr::s32 index) override;
    vdr::s32 setClip(const vdr::c8*) override { return -1; }
    vdr::s32 getClipIndex(const vdr::c8*) const override { return -1; }
    vdr::s32 getClipCount() const override { return 256; }
    vdr::s32 getClipStart(vdr::s32 index) const override { return index * CLIP_SPACING; }
    vdr::s32 getClipEnd(vdr::s32 index) const override { return getClipStart(index) + getClipLength(index); }
    vdr::s32 getClipLength(vdr::s32 index) const override { return m_lengths(m_library, index); }
    vdr::s32 getCurrentClipStart() const override { return getClipStart(m_clip); }
    vdr::s32 getCurrentClipEnd() const override { return getClipEnd(m_clip); }
    vdr::s32 getCurrentClipLength() const override { return getClipLength(m_clip); }
    vdr::s32 getCurrentClipIndex() const override { return m_clip; }
    const vdr::c8* getClipName(vdr::s32) const override { return ""; }
    void setLoop(bool loop) override { m_loop = loop; }
    bool getLoop() const override { return m_loop; }
    void setScale(vdr::f32 scale) override { m_scale = scale; }
    vdr::f32 getScale() const override { return m_scale; }
    void setRange(vdr::s32, vdr::s32) override {}

    void SetLibrary(int32_t library) { m_library = library; }
    IAnimationChannels::EndCallback m_callback = nullptr;
    void* m_callbackData = nullptr;

private:
    ClipLengths m_lengths;
    int32_t m_library = 0;
    int32_t m_clip = 0;
    bool m_loop = false;
    bool m_started = false;
    bool m_endReached = false;
    float m_scale = 1.0f;
    float m_time = 0;
    int32_t m_lastSceneTime = 0;
};

//! The model's three channels without scenes: timelines and weights only, for
//! the headless match and the tests of the animation core. The root dummy is
//! an optional node that the test or the match moves.
class HeadlessAnimationChannels : public IAnimationChannels
{
public:
    explicit HeadlessAnimationChannels(HeadlessTimeline::ClipLengths lengths);
    ~HeadlessAnimationChannels() override;

    vdr::scene::ITimelineController* GetTimeline(int channel) override { return m_timelines[channel]; }
    void SelectAnimation(int channel, int animId, bool withClip) override;
    void SetEndCallback(int channel, EndCallback callback, void* userData) override;
    void SetWeights(float previous, float main, float secondary) override;
    float GetWeight(int channel) const override { return m_weights[channel]; }
    const float* GetWeights() const override { return m_weights; }
    vdr::scene::ISceneNode* GetDummy(Dummy which) override { return m_dummies[which]; }
    void SetTexture(vdr::video::ITexture* texture) override { m_texture = texture; }
    void SetNumber(int number) override { m_number = number; }
    void SetSkin(int skin) override { m_skin = skin; }
    vdr::scene::ISceneNode* GetRootNode() override { return nullptr; }

    //! The scene update's part: every timeline to the scene time.
    void Advance(int32_t sceneTimeMs);

    HeadlessTimeline* m_timelines[3];
    int32_t m_library[3] = {0, 0, 0};
    float m_weights[3] = {0, 0, 0};
    vdr::scene::ISceneNode* m_dummies[4] = {nullptr, nullptr, nullptr, nullptr};
    vdr::video::ITexture* m_texture = nullptr;
    int m_number = -1;
    int m_skin = 0;
};

#endif
