// What the player's script values and display objects hold, counted for the
// movie that made them, and the bounds each movie is kept to.
#ifndef KXSWF_KX_VALUE_MEMORY_H_INCLUDED
#define KXSWF_KX_VALUE_MEMORY_H_INCLUDED

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace kxswf
{
//! The default bound of what a movie holds: far above what a menu movie
//! holds (the corpora's largest reaches 47 MB), well below what the
//! handheld, or a sanitizer build, can give.
constexpr int64_t DEFAULT_VALUE_MEMORY_LIMIT = int64_t(256) << 20;
//! The default bound of what a movie's display objects hold (the objects
//! themselves, the display lists, the text fields' layout and the drawings):
//! the data set's menus hold less than a megabyte of it, and a movie at the
//! bound still fits beside the game.
constexpr int64_t DEFAULT_STAGE_MEMORY_LIMIT = int64_t(16) << 20;

//! The bytes one movie's strings (on the heap), value tables and stacks,
//! script objects and display objects hold, of which its stage's share, and
//! the bounds they are kept to. Each player owns one; what is made outside
//! every player's work is counted in the process's own account.
//!
//! Whatever holds bytes remembers the account it charged and gives them
//! back to that one, on whatever thread and under whatever movie it is let
//! go. So the account outlives its owner while anything is still charged to
//! it, and goes with the last refund.
class value_account
{
public:
    //! A new account held by its owner, which lets it go with release(),
    //! with the bounds set for accounts made from now on.
    static value_account* create()
    {
        return new value_account(s_default_limit.load(std::memory_order_relaxed),
                                 s_default_stage_limit.load(std::memory_order_relaxed));
    }
    //! The bounds of the accounts made from now on (fuzzing lowers them).
    static void set_default_limits(int64_t bytes, int64_t stage_bytes)
    {
        s_default_limit.store(bytes, std::memory_order_relaxed);
        s_default_stage_limit.store(stage_bytes, std::memory_order_relaxed);
    }
    //! The account of what no movie made: never released.
    static value_account& process()
    {
        static value_account s_process(DEFAULT_VALUE_MEMORY_LIMIT, DEFAULT_STAGE_MEMORY_LIMIT);
        return s_process;
    }

    value_account(const value_account&) = delete;
    value_account& operator=(const value_account&) = delete;

    //! The owner lets go; the account goes once nothing is charged to it.
    void release()
    {
        if (m_state.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    int64_t get_bytes() const { return m_state.load(std::memory_order_relaxed) >> 1; }
    int64_t get_limit() const { return m_limit.load(std::memory_order_relaxed); }
    int64_t get_stage_bytes() const { return m_stage.load(std::memory_order_relaxed); }
    int64_t get_stage_limit() const { return m_stage_limit.load(std::memory_order_relaxed); }
    //! Tests and hosts lower them; what is held already stays.
    void set_limit(int64_t bytes) { m_limit.store(bytes, std::memory_order_relaxed); }
    void set_stage_limit(int64_t bytes) { m_stage_limit.store(bytes, std::memory_order_relaxed); }
    bool over_limit() const { return get_bytes() > get_limit(); }
    bool stage_over_limit() const { return get_stage_bytes() > get_stage_limit(); }

    //! Bytes above 0; what charged them gives the same back with refund.
    void charge(int64_t bytes) { m_state.fetch_add(bytes * 2, std::memory_order_relaxed); }
    void refund(int64_t bytes)
    {
        if (m_state.fetch_sub(bytes * 2, std::memory_order_acq_rel) == bytes * 2)
            delete this;
    }
    //! The same for what the stage holds, which counts in both sums.
    void charge_stage(int64_t bytes)
    {
        m_stage.fetch_add(bytes, std::memory_order_relaxed);
        charge(bytes);
    }
    void refund_stage(int64_t bytes)
    {
        m_stage.fetch_sub(bytes, std::memory_order_relaxed);
        refund(bytes);
    }
    //! A holder whose share changes by a difference (positive or not).
    void change_stage(int64_t difference)
    {
        if (difference > 0)
            charge_stage(difference);
        else if (difference < 0)
            refund_stage(-difference);
    }

    //! The bounds a movie stops at, each said once on standard error when no
    //! one reads the player's messages (log_limit).
    enum limit_kind : uint8_t
    {
        ACTION_LIMIT = 1,
        STRING_LIMIT = 2,
        MEMORY_LIMIT = 4,
        STAGE_LIMIT = 8
    };
    //! True the first time it is asked for the kind.
    bool first_said(limit_kind kind) { return (m_said.fetch_or(kind, std::memory_order_relaxed) & kind) == 0; }

    //! Whether the refusal to make display objects past the bounds was said
    //! since the account was last found within them: a movie that keeps
    //! trying is told once.
    bool refusal_said() const { return m_refusal_said.load(std::memory_order_relaxed); }
    void set_refusal_said(bool said)
    {
        if (refusal_said() != said)
            m_refusal_said.store(said, std::memory_order_relaxed);
    }

private:
    constexpr value_account(int64_t limit, int64_t stage_limit)
        : m_state(1), m_stage(0), m_limit(limit), m_stage_limit(stage_limit)
    {}
    ~value_account() = default;

    static inline std::atomic<int64_t> s_default_limit{DEFAULT_VALUE_MEMORY_LIMIT};
    static inline std::atomic<int64_t> s_default_stage_limit{DEFAULT_STAGE_MEMORY_LIMIT};

    // The bytes charged, times two, plus one while the owner holds it.
    std::atomic<int64_t> m_state;
    std::atomic<int64_t> m_stage;
    std::atomic<int64_t> m_limit;
    std::atomic<int64_t> m_stage_limit;
    std::atomic<bool> m_refusal_said{false};
    std::atomic<uint8_t> m_said{0};
};

namespace detail
{
// The account of the movie whose work runs on this thread, or null for the
// process's own.
inline thread_local value_account* s_current_account = nullptr;
} // namespace detail

//! The account that what is made now is charged to: the movie whose
//! script, frame or loading runs on this thread.
inline value_account* current_value_account()
{
    value_account* a = detail::s_current_account;
    return a ? a : &value_account::process();
}

//! Bytes the current account holds.
inline int64_t get_value_memory()
{
    return current_value_account()->get_bytes();
}

//! Makes an account current for the length of a movie's work on this
//! thread; a null account leaves the current one.
class value_account_scope
{
public:
    explicit value_account_scope(value_account* account) : m_saved(detail::s_current_account)
    {
        if (account)
            detail::s_current_account = account;
    }
    ~value_account_scope() { detail::s_current_account = m_saved; }
    value_account_scope(const value_account_scope&) = delete;
    value_account_scope& operator=(const value_account_scope&) = delete;

private:
    value_account* m_saved;
};

//! Element types whose containers (kxswf::array, and the values of
//! kxswf::hash) count towards their movie's account: the script value, the
//! records that hold one and the display lists' entries, which say so with
//! a member type value_memory_tag. The entries count as the stage's too,
//! with a member type stage_memory_tag.
template <class T, class = void>
struct counts_as_value_memory : std::false_type
{};
template <class T>
struct counts_as_value_memory<T, std::void_t<typename T::value_memory_tag>> : std::true_type
{};
template <class T, class = void>
struct counts_as_stage_memory : std::false_type
{};
template <class T>
struct counts_as_stage_memory<T, std::void_t<typename T::stage_memory_tag>> : std::true_type
{};
} // namespace kxswf

#endif
