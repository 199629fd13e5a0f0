// DefineShape tags read through the movie loader land in the dictionary.
#include <gtest/gtest.h>

#include "movie_def_impl.h"
#include "player.h"
#include "../player/player_test_support.h"
#include "shape_test_support.h"

using namespace kxswf;
using player_test::MemoryFiles;
using swfwriter::ShapeBuilder;

// Puts four shapes with ids 10 to 13 into one movie, loads it from memory through the player and
// looks each one up by id.
TEST(ShapeTags, EachDefineShapeVersionLoadsIntoTheDictionary)
{
    swfwriter::Movie movie;
    const int codes[4] = {2, 22, 32, 83};
    for (int i = 0; i < 4; ++i) {
        ShapeBuilder b(codes[i], {-1000, 1000, -1000, 1000});
        const int fill = b.add_fill({10, 20, 30, 40});
        b.circle(0, 0, 1000, 0, fill, 0);
        movie.add(codes[i], b.body(10 + i));
    }
    movie.show_frame();
    movie.end();
    // The movie must be among the memory files before create_movie asks for it by name.
    MemoryFiles& files = MemoryFiles::reset();
    files.files["shapes.swf"] = movie.fws();
    smart_ptr<player> p(new player);
    movie_definition* m = p->create_movie("shapes.swf");
    ASSERT_NE(m, nullptr);
    movie_def_impl* def = static_cast<movie_def_impl*>(m);
    for (int i = 0; i < 4; ++i) {
        shape_character_def* s = dynamic_cast<shape_character_def*>(def->get_character_def(10 + i));
        ASSERT_NE(s, nullptr) << codes[i];
        EXPECT_EQ(s->m_id, 10 + i);
        EXPECT_EQ(s->m_paths.size(), 1) << codes[i];
        // The builder writes the circle as eight edges in a single path.
        EXPECT_EQ(s->m_paths[0].m_edges.size(), 8) << codes[i];
        ASSERT_EQ(s->m_fill_styles.size(), 1) << codes[i];
        // Codes 2 and 22 store colours without alpha, so the 40 given to the builder is lost and
        // 255 is read; codes 32 and 83 keep the 40.
        EXPECT_EQ(s->m_fill_styles[0].m_color.a, codes[i] >= 32 ? 40 : 255) << codes[i];
        rect bound;
        s->get_bound(&bound);
        EXPECT_EQ(bound.x_max, 1000) << codes[i];
    }
}
