#ifndef QBX_STADIUM_H_INCLUDED
#define QBX_STADIUM_H_INCLUDED

#include "EMaterialTypes.h"
#include "SColor.h"
#include "matrix4.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{
class ISceneNode;
}
} // namespace vdr

//! The stadium of a match and every marker on its field: scrimmage and
//! first-down lines, four ground rings with two direction arrows, the ball
//! shadow, the play routes, the goal posts, the roof and the home logo. A
//! marker is a node kept for the whole match, shown by hanging it under the
//! stadium root and hidden by taking it off (or by its visibility).
class Stadium
{
public:
    static constexpr int SELECTORS = 4;
    static const char* const s_SelectorTextures[SELECTORS];
    static const char* const s_ArrowTextures[2];
    static const char* const s_BallShadowTextures[1];

    Stadium() = default;
    virtual ~Stadium();
    Stadium(const Stadium&) = delete;
    Stadium& operator=(const Stadium&) = delete;

    // Building blocks: one mesh node under the parent, returned unowned.
    static vdr::scene::ISceneNode* CreateLine(vdr::scene::ISceneNode* parent, const vdr::core::vector3df& from,
                                              const vdr::core::vector3df& to, vdr::video::SColor color, float width,
                                              vdr::video::E_MATERIAL_TYPE type);
    static vdr::scene::ISceneNode* CreateCircle(vdr::scene::ISceneNode* parent, const vdr::core::vector3df& centre,
                                                float radius, vdr::video::SColor color);
    //! A ring; nothing (null) when inner >= outer or inner < 0; the disc when inner is 0.
    static vdr::scene::ISceneNode* CreateCircle(vdr::scene::ISceneNode* parent, const vdr::core::vector3df& centre,
                                                float inner, float outer, vdr::video::SColor color);
    static vdr::scene::ISceneNode* CreateSelector(vdr::scene::ISceneNode* parent, const char* texture, float sizeX,
                                                  float sizeZ, float height, float zOffset, vdr::video::SColor color);

    //! Builds the stadium of the file under the parent (may be null) and every
    //! marker; false (and nothing built) when the file cannot be loaded.
    bool Load(const char* file, vdr::scene::ISceneNode* parent);
    void Unload(bool all);
    void Update() {}

    void ShowScrimmageLine(bool show, float z);
    void ShowFirstDownLine(bool show, float z);
    void ShowSelector(int index, bool show, const vdr::core::vector3df& position);
    bool IsSelectorVisible(int index) const;
    vdr::core::vector3df GetSelectorPosition(int index) const;
    void ShowPlayerArrow(bool show, bool first, const vdr::core::vector3df& direction);
    void ShowBallShadow(bool show, const vdr::core::matrix4& rotation, bool fullWidth,
                        const vdr::core::vector3df& position);
    void ShowNorthFieldGoal(bool show);
    void ShowSouthFieldGoal(bool show);
    void ShowDefaultFieldGoal();
    void SetRoofVisible(bool visible);

    void CreateOffencePaths(int row, int play, bool visible);
    void CreateDefencePaths(int row, int play, bool visible);
    void ShowOffencePaths(bool show);
    void ShowDefencePaths(bool show);
    void UnloadOffencePaths();
    void UnloadDefencePaths();
    void UnloadScrimmageLine();
    void UnloadFirstDownLine();
    void UnloadDirectionArrow();
    void UnloadSelectors();
    void CreateScrimmageLine();
    void CreateFirstDownLine();
    void CreateDirectionArrow();

    void RandomizeWindSpeed(float max);
    const vdr::core::vector3df& GetWindSpeed() const { return m_wind; }
    void SetWindSpeed(const vdr::core::vector3df& wind) { m_wind = wind; }
    void ApplyWindSpeed(vdr::core::vector3df& velocity, float k) const;

    vdr::scene::ISceneNode* m_pBallShadow = nullptr;
    vdr::scene::ISceneNode* m_pRoot = nullptr;
    vdr::scene::ISceneNode* m_pScrimmageLine = nullptr;
    vdr::scene::ISceneNode* m_pFirstDownLine = nullptr;
    vdr::scene::ISceneNode* m_pOffencePaths = nullptr;
    vdr::scene::ISceneNode* m_pDefencePaths = nullptr;
    vdr::scene::ISceneNode* m_pNorthGoal = nullptr;
    vdr::scene::ISceneNode* m_pSouthGoal = nullptr;
    vdr::scene::ISceneNode* m_pSelectors[SELECTORS] = {};
    vdr::scene::ISceneNode* m_pArrows[2] = {};
    vdr::core::vector3df m_wind;

private:
    //! Children removed, taken off its parent, the stadium's reference dropped, cleared.
    static void Release(vdr::scene::ISceneNode*& node);
    //! A new empty node under the root with a reference of the stadium's.
    vdr::scene::ISceneNode* AddHeldEmptyNode();
    void CreateFieldLine(vdr::scene::ISceneNode*& line, int colorRecord, vdr::video::E_MATERIAL_TYPE type);
    void ShowLine(vdr::scene::ISceneNode* line, bool show, float z);
    void ShowPaths(vdr::scene::ISceneNode* paths, bool show);
    void CreatePaths(vdr::scene::ISceneNode*& paths, int side, int row, int play, bool visible);
    //! The logo texture's name for the current home team; false without one.
    static bool LogoName(char* out, unsigned size);
};

#endif
