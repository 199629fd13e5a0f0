// The small team logos the menus draw inside their movies.
#ifndef QBX_MINI_LOGO_H_INCLUDED
#define QBX_MINI_LOGO_H_INCLUDED

class SpriteAnim;
namespace kxswf
{
struct render_state;
} // namespace kxswf
namespace vdr
{
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace vdr

//! The mini logos of sprite slot 5: team n is animation n, 32 the blank
//! logo of a week without a game, 33 a place not decided yet.
class MiniLogo
{
public:
    enum
    {
        BLANK = 32,
        UNDECIDED = 33
    };
    MiniLogo();
    ~MiniLogo();
    //! Draws logo `anim` at the clip's position through the driver.
    void Draw(vdr::video::IVideoDriver* driver, const kxswf::render_state& state, int anim);

    SpriteAnim* m_pAnim = nullptr;
};

#endif
