/*
 * Exercises the kxswf growable array, its chained hash table, the hash functors and the byte
 * counts kept for strings and script values. The container tests either pin exact layouts, using
 * hash functors that put keys in chosen slots, or run long seeded random sequences beside a
 * standard container and compare the two as they go. The memory tests compare counts before,
 * during and after the containers live, both for the overall total and for separate accounts, so
 * their block scopes and the order of deletes are part of what is checked.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "as_value.h"
#include "container.h"
#include "kx_value_memory.h"

using kxswf::array;
using kxswf::kx_string;
using kxswf::kx_stringi;

namespace
{
// Hash that is the key itself, so tests choose natural slots.
struct identity_hash
{
    // In a table of 8 slots the natural slot is the key modulo 8, so 1, 9 and 17 all want slot 1.
    uint32_t operator()(const int32_t& key) const { return static_cast<uint32_t>(key); }
};

// Every key hashes to the tombstone marker.
struct marker_hash
{
    uint32_t operator()(const int32_t&) const { return 0xFFFFFFFFu; }
};

typedef kxswf::hash<int32_t, int32_t, identity_hash> int_table;

// Reads the table's slot count from its end iterator, whose index is one past the last slot. It is
// 0 for a table that has no storage yet.
template <class H>
int32_t slot_count(H& h)
{
    return h.end().get_index();
}

// Copies the strings out so that two lists compare with one ==, and a failure prints both of them.
std::vector<std::string> contents(const array<kx_string>& a)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < a.size(); ++i)
        out.push_back(a[i].c_str());
    return out;
}
} // namespace

TEST(Array, GrowsByHalfAgainAndNeverShrinksOnItsOwn)
{
    array<int32_t> a;
    // When the requested size exceeds the capacity, the new capacity is that size plus half of it,
    // rounded down: 2 gives 3, 4 gives 6, 7 gives 10. The resize to 10 below follows the same rule
    // and gives 15.
    const int32_t expected[] = {1, 3, 3, 6, 6, 6, 10, 10, 10, 10};
    for (int32_t i = 0; i < 10; ++i) {
        a.push_back(i);
        EXPECT_EQ(a.capacity(), expected[i]) << "after push " << i + 1;
    }
    a.resize(0);
    EXPECT_EQ(a.capacity(), 10);
    array<int32_t> b;
    b.resize(10);
    EXPECT_EQ(b.capacity(), 15);
    EXPECT_EQ(b[9], 0) << "new elements are value-initialised";
}

TEST(Array, InsertAndRemoveKeepOrder)
{
    array<kx_string> a;
    a.push_back("a");
    a.push_back("b");
    a.insert(0, "x");
    EXPECT_EQ(contents(a), (std::vector<std::string>{"x", "a", "b"}));
    // Index 3 equals the size here, so this insert appends. The long text puts a heap string among
    // the short ones that later inserts and removes have to move.
    a.insert(3, "a string long enough to live on the heap");
    a.insert(1, "y");
    EXPECT_EQ(contents(a), (std::vector<std::string>{"x", "y", "a", "b", "a string long enough to live on the heap"}));
    a.remove(1);
    // After the previous remove the list is x, a, b and the long text, so index 3 is the last
    // element; the next call then takes the first.
    a.remove(3);
    a.remove(0);
    EXPECT_EQ(contents(a), (std::vector<std::string>{"a", "b"}));

    array<kx_string> one;
    one.push_back("only");
    const int32_t capacity = one.capacity();
    one.remove(0);
    EXPECT_EQ(one.size(), 0);
    EXPECT_EQ(one.capacity(), capacity);
}

TEST(Array, MatchesVectorOverRandomOperations)
{
    // The fixed seed makes each run repeat the same sequence, so a failing step can be reproduced.
    std::mt19937 rng(20240611);
    array<kx_string> a;
    std::vector<std::string> v;
    auto random_text = [&rng]() {
        // Both inline and heap strings, so that relocation of either form shows.
        return std::string(rng() % 40, static_cast<char>('a' + rng() % 26));
    };
    for (int step = 0; step < 20000; ++step) {
        const uint32_t op = rng() % 100;
        if (op < 40) {
            const std::string t = random_text();
            a.push_back(t.c_str());
            v.push_back(t);
        } else if (op < 60) {
            // The extra one lets the position equal the size, which covers inserting at the end
            // and into an empty array.
            const int32_t at = static_cast<int32_t>(rng() % (v.size() + 1));
            const std::string t = random_text();
            a.insert(at, t.c_str());
            v.insert(v.begin() + at, t);
        } else if (op < 85 && !v.empty()) {
            // The emptiness test in the condition keeps this modulo from dividing by zero. With an
            // empty list, rolls from 60 to 84 fall through to the resize branch instead.
            const int32_t at = static_cast<int32_t>(rng() % v.size());
            a.remove(at);
            v.erase(v.begin() + at);
        } else if (op < 95) {
            // Sizes from 0 to 49 both cut and extend the list. Elements added by growing must read
            // as empty strings, as they do in the vector.
            const int32_t n = static_cast<int32_t>(rng() % 50);
            a.resize(n);
            v.resize(static_cast<std::size_t>(n));
        } else if (op < 98) {
            // A copy followed by assignment back must leave the contents as they were, so the
            // vector needs no matching step.
            array<kx_string> copy(a);
            a = copy;
        } else {
            a.clear();
            v.clear();
        }
        ASSERT_EQ(a.size(), static_cast<int32_t>(v.size()));
        ASSERT_GE(a.capacity(), a.size());
    }
    EXPECT_EQ(contents(a), v);
}

TEST(HashFunctors, GiveTheDocumentedValues)
{
    const kxswf::string_hash_functor s;
    const kxswf::stringi_hash_functor si;
    EXPECT_EQ(s(kx_string("")), 5381u);
    EXPECT_EQ(s(kx_string("a")), 177604u);
    EXPECT_EQ(s(kx_string("_root")), 183299548u);
    EXPECT_EQ(s(kx_string("gotoAndPlay")), 931695417u);
    EXPECT_EQ(s(kx_string("\xC3\xA9")), 5854799u) << "bytes hash unsigned";
    EXPECT_EQ(si(kx_stringi("gotoAndPlay")), 571576569u);
    EXPECT_EQ(si(kx_stringi("GOTOANDPLAY")), 571576569u);
    EXPECT_EQ(si(kx_stringi("\xC3\xA9")), 5854799u);

    EXPECT_EQ(kxswf::fixed_size_hash<uint32_t>()(0x01020304u), 3874414727u);
    EXPECT_EQ(kxswf::fixed_size_hash<uint16_t>()(0xFFFF), 1522213445u);
    EXPECT_EQ(kxswf::fixed_size_hash<int32_t>()(-1), 2386792325u);
}

TEST(HashFunctors, MatchTheOneCharacterLoopAtEveryLength)
{
    // Plain model of both string hashes: it starts from 5381 and goes from the last byte to the
    // first, multiplying by 33 and then xoring the byte in. For "a" that is 5381 * 33 = 177573,
    // xor 97, which gives the 177604 expected in the test above.
    const auto reference = [](const std::string& text, bool fold) {
        uint32_t h = 5381;
        for (size_t i = text.size(); i-- > 0;) {
            // The cast to unsigned char matters for bytes from 0x80 up: where char is signed, they
            // would sign-extend and flip the upper bits of the hash.
            uint32_t c = static_cast<unsigned char>(text[i]);
            if (fold && c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
            h = (h * 33) ^ c;
        }
        return h;
    };
    // '@' and '[' sit directly before 'A' and after 'Z', so a folding range that is off by one
    // shows up. The two bytes above 0x7F check that folding leaves them alone.
    const char pattern[] = {'a', 'Z', '_', '\xC3', '\x80', 'm', '9', 'Q', '@', '['};
    std::string text;
    // The text gains one character after each check, so lengths 0 to 39 are covered, including any
    // remainder left by a loop that takes several characters at a time.
    for (size_t n = 0; n < 40; ++n) {
        EXPECT_EQ(kxswf::string_hash_functor()(kx_string(text.c_str())), reference(text, false)) << n;
        EXPECT_EQ(kxswf::stringi_hash_functor()(kx_stringi(text.c_str())), reference(text, true)) << n;
        text += pattern[n % sizeof pattern];
    }
}

TEST(Hash, FirstAddMakesEightSlotsAndTheSeventhDoublesThem)
{
    int_table h;
    EXPECT_EQ(slot_count(h), 0);
    EXPECT_EQ(h.size(), 0);
    for (int32_t k = 0; k < 6; ++k)
        h.add(k, k * 10);
    EXPECT_EQ(slot_count(h), 8);
    // Six keys fit in 8 slots; the seventh passes the limit and the table is rebuilt with 16. The
    // loop below confirms that the rebuild kept each value.
    h.add(6, 60);
    EXPECT_EQ(slot_count(h), 16);
    for (int32_t k = 0; k < 7; ++k) {
        int32_t value = -1;
        EXPECT_TRUE(h.get(k, &value));
        EXPECT_EQ(value, k * 10);
    }
}

TEST(Hash, ChainsTombstonesAndRelocatedOccupants)
{
    int_table h;
    h.add(1, 100); // slot 1
    h.add(9, 900); // same natural slot: 9 heads the chain, 1 moves on
    EXPECT_EQ(h.find_index(9), 1);
    EXPECT_EQ(h.find_index(1), 2);

    h.add(2, 200); // natural slot 2 is held by the chain of 1: the occupant moves
    // Key 1 was only a follower in slot 2, so it gives way to the key whose natural slot this is.
    // It moves to slot 3, and the link from 9 has to follow it there.
    EXPECT_EQ(h.find_index(2), 2);
    EXPECT_EQ(h.find_index(1), 3);
    EXPECT_EQ(h.find_index(9), 1);

    h.remove(9); // head with a follower: a tombstone keeps the chain
    EXPECT_EQ(h.find_index(9), -1);
    EXPECT_EQ(h.find_index(1), 3);
    EXPECT_EQ(h.size(), 2);

    h.remove(1); // inside the chain: unlinked and emptied
    EXPECT_EQ(h.find_index(1), -1);
    EXPECT_EQ(h.size(), 1);
    h.add(17, 1700); // reuses the tombstone at its natural slot
    EXPECT_EQ(h.find_index(17), 1);

    std::vector<int32_t> keys;
    for (int_table::iterator it = h.begin(); it != h.end(); ++it)
        keys.push_back(it->first);
    // Iteration goes by slot, not by insertion: 17 sits in slot 1 and 2 in slot 2. The emptied
    // slot 3 is skipped.
    EXPECT_EQ(keys, (std::vector<int32_t>{17, 2}));

    h.set(2, 222);
    int32_t value = 0;
    EXPECT_TRUE(h.get(2, &value));
    EXPECT_EQ(value, 222);
    // A null result pointer is accepted and turns the call into a plain presence check.
    EXPECT_FALSE(h.get(1, nullptr));
}

TEST(Hash, TombstoneMarkerValueIsStoredAsItsStandIn)
{
    typedef kxswf::hash<int32_t, int32_t, marker_hash> table;
    // The reserved value 0xFFFFFFFF loses bit 15 and becomes 0xFFFF7FFF, so a live entry can't be
    // mistaken for a tombstone. Its low three bits are all set, which sends each key here to
    // natural slot 7 of 8 and makes one long chain.
    EXPECT_EQ(table::compute_hash(5), 0xFFFF7FFFu);
    table h;
    for (int32_t k = 0; k < 5; ++k)
        h.add(k, k);
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_GE(h.find_index(k), 0) << k;
    // New keys take over the head of their chain, so the last one added is the head. The other
    // four must stay reachable through the tombstone it leaves.
    h.remove(4); // the chain head
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_GE(h.find_index(k), 0) << k;
}

TEST(Hash, SetRawCapacityAndClear)
{
    int_table h;
    // Capacities round up to a power of two with a minimum of 8: 100 gives 128 and 3 gives 8.
    h.set_raw_capacity(100);
    EXPECT_EQ(slot_count(h), 128);
    h.set_raw_capacity(3);
    EXPECT_EQ(slot_count(h), 8);
    for (int32_t k = 0; k < 5; ++k)
        h.add(k * 8, k);
    // The keys 0, 8, 16, 24 and 32 share slot 0 while there are 8 slots. With 16 they split
    // between natural slots 0 and 8, so the rebuild has to link them anew rather than copy the old
    // chains.
    h.set_raw_capacity(16);
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_GE(h.find_index(k * 8), 0);
    // Zero releases the storage together with the five entries. Lookup and iteration must still
    // work on the table without slots.
    h.set_raw_capacity(0);
    EXPECT_EQ(slot_count(h), 0);
    EXPECT_EQ(h.size(), 0);
    EXPECT_EQ(h.find_index(0), -1);
    EXPECT_TRUE(h.begin() == h.end());
}

TEST(Hash, TableFullOfTombstonesStillTakesNewKeys)
{
    // Each pass leaves a tombstone in every slot while at most two keys are
    // live. Counting tombstones in the growth rule rebuilds the table in
    // place, so the probe for a blank slot always ends and the table does not
    // grow for them.
    int_table h;
    for (int32_t pass = 0; pass < 1000; ++pass) {
        for (int32_t s = 0; s < 8; ++s) {
            // Both keys have natural slot s, since 8 and 16 are multiples of the slot count. The
            // second add pushes the first key out to a follower slot, which is why removing the
            // head first leaves a tombstone.
            h.add(s + 8, pass);
            h.add(s + 16, pass); // heads the chain of slot s
            h.remove(s + 16);    // leaves a tombstone
            h.remove(s + 8);
            ASSERT_EQ(h.size(), 0);
        }
        // 24, 32 and 40 all want slot 0, so this builds a chain of three in a table littered with
        // tombstones.
        h.add(24, pass);
        h.add(32, pass);
        h.add(40, pass);
        ASSERT_GE(h.find_index(24), 0);
        ASSERT_GE(h.find_index(32), 0);
        ASSERT_GE(h.find_index(40), 0);
        h.remove(32);
        h.remove(24);
        h.remove(40);
    }
    EXPECT_EQ(slot_count(h), 8);
}

namespace
{
// Has to agree with ci_equal: keys that differ only in case must hash alike, or the map would look
// for them in different buckets.
struct ci_hash
{
    std::size_t operator()(const std::string& s) const
    {
        std::size_t h = 0;
        for (char c : s)
            h = h * 31 + static_cast<std::size_t>(std::tolower(static_cast<unsigned char>(c)));
        return h;
    }
};

struct ci_equal
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return kx_string::stricmp(a.c_str(), b.c_str()) == 0;
    }
};
} // namespace

TEST(Hash, MatchesUnorderedMapWithCaseInsensitiveKeys)
{
    std::mt19937 rng(1105);
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("member" + std::to_string(i) + (i % 3 ? "" : "_with_a_long_name"));
    // Flips random letters to upper case, so the same name reaches both tables in varying
    // spellings and must still count as one key.
    auto random_case = [&rng](std::string s) {
        for (char& c : s)
            if (rng() & 1)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };

    kxswf::hash<kx_stringi, int32_t, kxswf::stringi_hash_functor> h;
    std::unordered_map<std::string, int32_t, ci_hash, ci_equal> m;
    int32_t largest = 0;
    for (int step = 0; step < 100000; ++step) {
        const std::string key = random_case(names[rng() % names.size()]);
        const kx_stringi k(key.c_str());
        const int32_t value = static_cast<int32_t>(rng());
        switch (rng() % 8) {
        case 0:
        case 1:
            // add is called only for a key that is absent, while set below handles both new and
            // existing keys.
            if (m.find(key) == m.end()) {
                h.add(k, value);
                m.emplace(key, value);
            }
            break;
        case 2:
        case 3:
            h.set(k, value);
            m[key] = value;
            break;
        case 4:
        case 5:
        case 6:
            // The key may well be absent here; removing it must then leave the table unchanged, as
            // erase does.
            h.remove(k);
            m.erase(key);
            break;
        default: {
            int32_t got = 0;
            const auto it = m.find(key);
            ASSERT_EQ(h.get(k, &got), it != m.end()) << key;
            if (it != m.end()) {
                ASSERT_EQ(got, it->second) << key;
            }
        }
        }
        ASSERT_EQ(h.size(), static_cast<int32_t>(m.size()));
        largest = std::max(largest, h.size());
    }
    // At most 300 distinct keys can be live. 512 slots hold them at the six-in-eight load seen
    // above (384 keys), so the limit of 2048 leaves room for two further doublings but not for
    // growth driven by removals.
    EXPECT_LE(slot_count(h), 4 * 512) << "removals must not keep growing the table";
    int32_t seen = 0;
    // Finding each entry in the map, together with the equal count below, shows that no key was
    // lost, duplicated or left behind.
    for (auto it = h.begin(); it != h.end(); ++it) {
        const auto found = m.find(it->first.c_str());
        ASSERT_NE(found, m.end()) << it->first.c_str();
        EXPECT_EQ(it->second, found->second);
        ++seen;
    }
    EXPECT_EQ(seen, static_cast<int32_t>(m.size()));
    // Guards against a run that passes only because the tables stayed nearly empty.
    EXPECT_GT(largest, 50);
}

TEST(Hash, CopiesAreIndependent)
{
    kxswf::hash<kx_string, kx_string, kxswf::string_hash_functor> a;
    a.add("name", "a value long enough for the heap");
    kxswf::hash<kx_string, kx_string, kxswf::string_hash_functor> b(a);
    a.set("name", "changed");
    kx_string value;
    EXPECT_TRUE(b.get("name", &value));
    EXPECT_STREQ(value.c_str(), "a value long enough for the heap");
    const auto& same = b;
    // Assigning a table to itself must not clear the entries it is about to copy.
    b = same;
    EXPECT_EQ(b.size(), 1);
}

// The heap blocks of strings and the slots of value tables and stacks are
// counted while they live, and every count is given back: nothing drifts.
TEST(ValueMemory, StringsAndValueSlotsCountWhileTheyLive)
{
    using kxswf::as_value;
    using kxswf::get_value_memory;
    // Later checks are relative to this reading, because other objects alive in the process may
    // already be counted.
    const int64_t start = get_value_memory();
    {
        kx_string text("a text long enough to live on the heap");
        const int64_t with_text = get_value_memory();
        // The text has 38 characters and a terminator, yet 48 bytes are counted: the figure is the
        // size of the heap block, not the length of the text.
        EXPECT_EQ(with_text - start, 48);
        // Source and destination are the same string, so growing must not lose the old text before
        // it has been appended. The short text that follows fits inline and gives the heap block
        // back.
        text += text;
        text = "short";
        EXPECT_EQ(get_value_memory(), start);

        array<as_value> stack;
        stack.resize(100);
        // The count covers the reserved slots and not just the used ones: a resize to 100 reserves
        // 150.
        EXPECT_EQ(get_value_memory() - start, 150 * static_cast<int64_t>(sizeof(as_value)));
        for (int i = 0; i < 1000; ++i)
            stack.push_back(as_value("a string value that lives on the heap too"));
        // From here on copying, shifting, reserving, rebuilding and clearing each move or free
        // counted memory. A single missed or doubled adjustment would show in the final comparison
        // with the start.
        array<as_value> copy(stack);
        stack.remove(5);
        stack.insert(3, as_value(1.0));
        stack.reserve(2000);

        kxswf::hash<kx_stringi, as_value, kxswf::stringi_hash_functor> members;
        for (int i = 0; i < 500; ++i)
            members.add(kx_stringi(kx_string(std::to_string(i).c_str())), as_value("another long text value here"));
        members.remove(kx_stringi("7"));
        kxswf::hash<kx_stringi, as_value, kxswf::stringi_hash_functor> table_copy;
        table_copy = members;
        members.set_raw_capacity(4096);
        table_copy.clear();
        // A lower bound only: the thousand long strings on the stack alone take more than this.
        EXPECT_GT(get_value_memory() - start, 1000 * 48);

        // Containers of other things are no script values.
        const int64_t before_ints = get_value_memory();
        array<int32_t> ints;
        ints.resize(10000);
        int_table table;
        table.add(1, 2);
        EXPECT_EQ(get_value_memory(), before_ints);
    }
    // The containers are destroyed at the closing brace above, so the total must be exactly back
    // at its starting value.
    EXPECT_EQ(get_value_memory(), start);
}

// What is made while a movie's account is current stays charged to it: it
// grows and is let go under another movie, or after its owner let the
// account go, and every byte goes back to the account that was charged.
TEST(ValueMemory, WhatAMovieMadeIsGivenBackToItsAccountWhereverItIsLetGo)
{
    using kxswf::as_value;
    using kxswf::value_account;
    using kxswf::value_account_scope;
    value_account* first = value_account::create();
    value_account* second = value_account::create();
    // Held by pointer so that the objects outlive the scope they are created in and can be changed
    // and deleted while another account is current.
    kx_string* text;
    array<as_value>* stack;
    kxswf::hash<kx_stringi, as_value, kxswf::stringi_hash_functor>* members;
    {
        const value_account_scope in_first(first);
        text = new kx_string("a text long enough to live on the heap");
        stack = new array<as_value>;
        stack->resize(100);
        members = new kxswf::hash<kx_stringi, as_value, kxswf::stringi_hash_functor>;
        members->add(kx_stringi("name"), as_value("a value long enough for the heap too"));
    }
    const int64_t made = first->get_bytes();
    EXPECT_GT(made, 100 * static_cast<int64_t>(sizeof(as_value)));
    EXPECT_EQ(second->get_bytes(), 0);
    {
        const value_account_scope in_second(second);
        *text += *text;
        stack->resize(1000);
        for (int i = 0; i < 100; ++i)
            members->add(kx_stringi(kx_string(std::to_string(i).c_str())), as_value(1.0));
        // The larger stack, table and text are charged to the account they were created under,
        // although the second one is current while they grow.
        EXPECT_GT(first->get_bytes(), made);
        // Only what is new here: the keys are short, the values numbers.
        EXPECT_EQ(second->get_bytes(), 0);
        // Deleted while the second account is current: charging the release to the current account
        // would push it below zero, which the check after this block would catch.
        delete members;
        delete stack;
    }
    // What remains is the heap block of the text, the one object not yet deleted.
    EXPECT_GT(first->get_bytes(), 0);
    EXPECT_EQ(second->get_bytes(), 0);
    // The owner lets its account go while a text still holds bytes of it:
    // the account stays until the text goes (the sanitizers see a freed one
    // read, or one never freed).
    first->release();
    delete text;
    second->release();
}
