// The movie player's base library beside its standard peers:
// - member lookups in a case-insensitive kxswf::hash with kx_stringi keys
//   against std::unordered_map with the same case-folding hash and equality;
// - decompression through the inflater stream against one-shot uncompress.
#include <benchmark/benchmark.h>

#include <cctype>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <zlib.h>

#include "container.h"
#include "ratio.h"
#include "kx_file.h"
#include "zlib_adapter.h"

namespace
{
// Names like those of script members: mostly short, some past the inline limit.
std::vector<std::string> member_names(int count)
{
    // The index appended to a stem keeps the names distinct, also when case is ignored: 0 gives
    // "x0", 17 gives "currentFrameLabel17".
    static const char* const stems[] = {"x",         "y",
                                        "alpha",     "visible",
                                        "onRelease", "gotoAndPlay",
                                        "_root",     "currentFrameLabel",
                                        "text",      "scrollPositionHorizontal"};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(stems[i % 10]) + std::to_string(i));
    return names;
}

// The same names as a script writes them: in random ASCII case.
std::vector<std::string> lookups_of(const std::vector<std::string>& names, int count)
{
    // The fixed seed gives both table benchmarks the same keys in the same order. Keys are drawn
    // from the names in the table, so the lookups are hits.
    std::mt19937 rng(77);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string s = names[rng() % names.size()];
        for (char& c : s)
            if (rng() & 1)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out.push_back(s);
    }
    return out;
}

// The peer hashes and compares with the same inline ASCII case fold as
// kxswf::hash with kx_stringi keys (the same 32-bit hash, read backwards),
// so that the tables are compared and not the hash functions.
inline unsigned char fold(unsigned char c)
{
    // Folds A to Z and leaves other bytes as they are, whatever the locale: 'G' (71) becomes 'g'
    // (103).
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

struct ci_hash
{
    std::size_t operator()(const std::string& s) const
    {
        // Runs from the last character to the first in wrapping 32-bit arithmetic. An empty string
        // gives 5381; "a" and "A" both give (5381 * 33) ^ 97 = 177604.
        uint32_t h = 5381;
        for (std::size_t i = s.size(); i-- > 0;)
            h = (h * 33) ^ fold(static_cast<unsigned char>(s[i]));
        return h;
    }
};

// Must fold exactly as ci_hash does: two keys equal here but with different hashes could be missed
// by the table.
struct ci_equal
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        // Settles most mismatches cheaply and keeps b[i] within range below.
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

constexpr int MEMBERS = 500;
// With 500 names, each is looked up about eight times per pass.
constexpr int LOOKUPS = 4096;

void BM_KxHashStringiLookup(benchmark::State& state)
{
    const std::vector<std::string> names = member_names(MEMBERS);
    kxswf::hash<kxswf::kx_stringi, int32_t, kxswf::stringi_hash_functor> table;
    for (int i = 0; i < MEMBERS; ++i)
        table.add(kxswf::kx_stringi(names[static_cast<std::size_t>(i)].c_str()), i);
    // The keys are converted to kx_stringi before timing starts, so that the loop measures lookups
    // and not string construction.
    kxswf::array<kxswf::kx_stringi> keys;
    for (const std::string& s : lookups_of(names, LOOKUPS))
        keys.push_back(kxswf::kx_stringi(s.c_str()));
    for (auto _ : state) {
        // The sum uses each value found, so the compiler can't drop the lookups.
        int64_t sum = 0;
        for (int32_t i = 0; i < keys.size(); ++i) {
            int32_t v = 0;
            table.get(keys[i], &v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}
BENCHMARK(BM_KxHashStringiLookup);

void BM_StdUnorderedMapCaseInsensitiveLookup(benchmark::State& state)
{
    const std::vector<std::string> names = member_names(MEMBERS);
    std::unordered_map<std::string, int32_t, ci_hash, ci_equal> table;
    for (int i = 0; i < MEMBERS; ++i)
        table.emplace(names[static_cast<std::size_t>(i)], i);
    const std::vector<std::string> keys = lookups_of(names, LOOKUPS);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& k : keys) {
            const auto it = table.find(k);
            if (it != table.end())
                sum += it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}
BENCHMARK(BM_StdUnorderedMapCaseInsensitiveLookup);
// A goal of 1.0 asks the player's table to be no slower than the standard one.
QBX_RATIO("swf_hash_lookup", "BM_KxHashStringiLookup", "BM_StdUnorderedMapCaseInsensitiveLookup", 1.0);

// Sample data for the decompression benchmarks: a repeated word, which compresses well, then four
// random bytes, which hardly do, so that the decoder meets both matches and literals.
struct compressed_sample
{
    std::vector<unsigned char> original;
    std::vector<unsigned char> compressed;

    compressed_sample()
    {
        std::mt19937 rng(5);
        static const char* const words[] = {"DefineShape", "PlaceObject2", "ShowFrame", "DoAction", "_root"};
        // The size is checked before each round, which adds at most 12 + 4 bytes, so the sample
        // ends between 4194304 and 4194319 bytes.
        while (original.size() < (4u << 20)) {
            const char* w = words[rng() % 5];
            original.insert(original.end(), w, w + std::strlen(w));
            for (int k = 0; k < 4; ++k)
                original.push_back(static_cast<unsigned char>(rng()));
        }
        // compressBound gives the worst case to allocate; compress2 then sets size to the length
        // written, and the second resize trims the buffer to it.
        uLongf size = compressBound(static_cast<uLong>(original.size()));
        compressed.resize(size);
        compress2(compressed.data(), &size, original.data(), static_cast<uLong>(original.size()), 6);
        compressed.resize(size);
    }
};

// Built on the first call and shared by the benchmarks, which fetch it before their timed loops.
const compressed_sample& sample()
{
    static const compressed_sample s;
    return s;
}

// Reads the whole sample through the inflater, asking for state.range(0) bytes at a time.
void BM_InflaterStream(benchmark::State& state)
{
    const compressed_sample& s = sample();
    // The sample is const; this copy gives the file a buffer it can take by non-const pointer.
    std::vector<unsigned char> compressed = s.compressed;
    std::vector<unsigned char> out(s.original.size());
    const int32_t chunk = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // The source and inflater are made anew on each pass, as a stream can be read through
        // once. Their setup is timed, as is the setup inside uncompress for the peer.
        kxswf::kx_file source(kxswf::kx_file::memory_buffer, static_cast<int32_t>(compressed.size()),
                              compressed.data());
        kxswf::kx_file* f = kxswf::zlib_adapter::make_inflater(&source);
        std::size_t done = 0;
        while (done < out.size()) {
            const int32_t got = f->read_bytes(out.data() + done, chunk);
            // Ends the loop on a failed or exhausted stream, which would otherwise never reach the
            // full size; the check below then reports it.
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        // The inflater was made over source, so it goes first, while source still exists.
        delete f;
        benchmark::DoNotOptimize(out.data());
        // A run marked with an error is skipped by the reporter, so a short read yields no ratio
        // instead of a flattering one.
        if (done != out.size())
            state.SkipWithError("short stream");
    }
    // Counts decompressed bytes, as the two zlib benchmarks do, so the rates can be compared.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.original.size()));
}
// The argument becomes part of the name: "/4096" and "/4194304". With the larger one, up to 15
// bytes of the sample can remain for a second read.
BENCHMARK(BM_InflaterStream)->Arg(4096)->Arg(1 << 22);

void BM_ZlibUncompressOneShot(benchmark::State& state)
{
    const compressed_sample& s = sample();
    std::vector<unsigned char> out(s.original.size());
    for (auto _ : state) {
        // Set again on each pass, because uncompress takes the capacity in size and overwrites it
        // with the length produced.
        uLongf size = static_cast<uLongf>(out.size());
        if (uncompress(out.data(), &size, s.compressed.data(), static_cast<uLong>(s.compressed.size())) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.original.size()));
}
BENCHMARK(BM_ZlibUncompressOneShot);
// What reading a stream 4 kB at a time costs zlib itself when each read is
// one inflate call, decoding straight into the reader's buffer and ending its
// output there.
void BM_ZlibInflate4kOutputs(benchmark::State& state)
{
    const compressed_sample& s = sample();
    std::vector<unsigned char> out(s.original.size());
    for (auto _ : state) {
        z_stream z;
        std::memset(&z, 0, sizeof z);
        // The zeroed allocator fields make zlib use its default allocation functions.
        inflateInit(&z);
        // The cast is for the type of next_in; inflate doesn't write to its input.
        z.next_in = const_cast<Bytef*>(s.compressed.data());
        z.avail_in = static_cast<uInt>(s.compressed.size());
        std::size_t done = 0;
        int result = Z_OK;
        while (result == Z_OK && done < out.size()) {
            z.next_out = out.data() + done;
            // The last window is cut to what remains of the buffer: with 5 bytes left, avail_out
            // is 5.
            z.avail_out = static_cast<uInt>(std::min<std::size_t>(4096, out.size() - done));
            result = inflate(&z, Z_SYNC_FLUSH);
            // total_out accumulates since inflateInit, so it is the position in the buffer and not
            // the size of the last piece.
            done = z.total_out;
        }
        inflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
        if (done != out.size())
            state.SkipWithError("short stream");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.original.size()));
}
BENCHMARK(BM_ZlibInflate4kOutputs);
QBX_RATIO("swf_inflate_4k_reads", "BM_InflaterStream/4096", "BM_ZlibUncompressOneShot", 1.2);
// zlib alone, read 4 kB at a time, already costs this much of the one-shot.
QBX_RATIO("swf_inflate_4k_floor", "BM_ZlibInflate4kOutputs", "BM_ZlibUncompressOneShot", 1.2);
// Reads of 4 MiB make few calls, so the goal is tighter than for the small ones.
QBX_RATIO("swf_inflate_whole", "BM_InflaterStream/4194304", "BM_ZlibUncompressOneShot", 1.1);
} // namespace
