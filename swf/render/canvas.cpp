/*
 * Builds a shape from pen-style calls: moves, lines, curves, fills and line styles append to the
 * style and path lists inherited from shape_character_def. Edges go to the path at m_current_path,
 * which add_path opens and close_path can close; -1 makes the next line or curve open one. What is
 * appended is also charged to a stage account through count_drawn, and the destructor refunds the
 * sum.
 */
#include "canvas.h"

namespace kxswf
{
canvas::canvas(player* p)
    : shape_character_def(p), m_current_x(0), m_current_y(0), m_current_fill(0), m_current_line(0), m_current_path(-1)
{}

canvas::~canvas()
{
    // The account is unset until something has been charged, so an untouched canvas has nothing to
    // refund.
    if (m_stage_account)
        m_stage_account->refund_stage(m_stage_bytes);
}

canvas& canvas::operator=(const canvas& other)
{
    if (this == &other)
        return *this;
    shape_character_def::operator=(other);
    m_current_x = other.m_current_x;
    m_current_y = other.m_current_y;
    m_current_fill = other.m_current_fill;
    m_current_line = other.m_current_line;
    m_current_path = other.m_current_path;
    int64_t bytes = static_cast<int64_t>(m_fill_styles.size()) * static_cast<int64_t>(sizeof(fill_style)) +
                    static_cast<int64_t>(m_line_styles.size()) * static_cast<int64_t>(sizeof(line_style)) +
                    static_cast<int64_t>(m_paths.size()) * static_cast<int64_t>(sizeof(path));
    for (int i = 0; i < m_paths.size(); ++i)
        bytes += static_cast<int64_t>(m_paths[i].m_edges.size()) * static_cast<int64_t>(sizeof(edge));
    // Charges the difference between the new content and what was charged before, so m_stage_bytes
    // ends equal to bytes; going from 300 to 200 passes -100.
    count_drawn(bytes - m_stage_bytes);
    return *this;
}

void canvas::count_drawn(int64_t bytes)
{
    if (!m_stage_account)
        m_stage_account = current_value_account();
    m_stage_account->change_stage(bytes);
    m_stage_bytes += bytes;
}

void canvas::close_path()
{
    if (m_current_path < 0 || m_current_path >= m_paths.size())
        return;
    path& p = m_paths[m_current_path];
    if (p.m_edges.size() == 0)
        return;
    const edge& last = p.m_edges[p.m_edges.size() - 1];
    if (last.m_ax != p.m_ax || last.m_ay != p.m_ay) {
        p.m_edges.push_back(edge(p.m_ax, p.m_ay, p.m_ax, p.m_ay));
        count_drawn(sizeof(edge));
    }
}

void canvas::add_path(bool new_shape)
{
    // With a fill set, the path being left gets its closing edge first; without one it stays open.
    if (m_current_path >= 0 && m_current_fill != 0)
        close_path();
    path p(m_current_x, m_current_y, m_current_fill, 0, m_current_line);
    p.m_new_shape = new_shape;
    m_paths.push_back(p);
    count_drawn(sizeof(path));
    m_current_path = m_paths.size() - 1;
    flush_cache();
}

void canvas::move_to(float x, float y)
{
    if (x == m_current_x && y == m_current_y)
        return;
    m_current_x = x;
    m_current_y = y;
    add_path(false);
}

void canvas::line_to(float x, float y)
{
    // The path has to be opened before the current point moves, as it starts there.
    if (m_current_path < 0)
        add_path(true);
    m_current_x = x;
    m_current_y = y;
    m_paths[m_current_path].m_edges.push_back(edge(x, y, x, y));
    count_drawn(sizeof(edge));
    flush_cache();
}

void canvas::curve_to(float cx, float cy, float ax, float ay)
{
    if (m_current_path < 0)
        add_path(true);
    m_current_x = ax;
    m_current_y = ay;
    m_paths[m_current_path].m_edges.push_back(edge(cx, cy, ax, ay));
    count_drawn(sizeof(edge));
    flush_cache();
}

void canvas::begin_fill(const rgba& color)
{
    fill_style fs;
    fs.m_type = fill_style::SOLID;
    fs.m_color = color;
    m_fill_styles.push_back(fs);
    count_drawn(sizeof(fill_style));
    // The size after the append is the new style's 1-based number: 1 for the first.
    m_current_fill = m_fill_styles.size();
    add_path(true);
}

void canvas::end_fill()
{
    close_path();
    m_current_path = -1;
    m_current_fill = 0;
}

void canvas::set_line_style(uint16_t width, const rgba& color)
{
    line_style ls;
    ls.m_width = width;
    ls.m_color = color;
    m_line_styles.push_back(ls);
    count_drawn(sizeof(line_style));
    m_current_line = m_line_styles.size();
    add_path(false);
}
} // namespace kxswf
