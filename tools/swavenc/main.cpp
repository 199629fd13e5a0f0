// swavenc IN.raw OUT.swav: encodes raw 16-bit little-endian mono samples as
// the game's IMA ADPCM stream file (written under a temporary name, then
// renamed).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "lib/toolcli/CommandLine.h"
#include "lib/swavencoder/SwavEncoder.h"

namespace
{
const char* const REFERENCE = "Encodes IN.raw, raw 16-bit little-endian mono samples (a plain file, or\n"
                              "\"-\" for standard input), as the game's IMA ADPCM stream file (\".swav\"):\n"
                              "a 40-byte header the game need not read, which holds a mark and the\n"
                              "number of samples (so that a file cut short is told), the first predictor\n"
                              "and step index, then two 4-bit codes a byte, low nibble first; an odd\n"
                              "last sample is dropped. An input of fewer than two samples, or of an odd\n"
                              "number of bytes (no whole 16-bit samples), is refused.\n"
                              "The samples are encoded as they are read, a piece at a time, whatever the\n"
                              "input's length; standard input's samples are counted at its end. OUT.swav\n"
                              "is renamed into place when whole; nothing is printed.\n"
                              "\n"
                              "Exit status: 0 written, 1 IN.raw cannot be read (no plain file) or is\n"
                              "refused, or OUT.swav cannot be written (the input itself, by any name,\n"
                              "included), 2 a wrong command line.\n";

// Writes the head again over the start of what the output holds so far;
// false where that cannot be done (a device).
bool RewriteHead(cli::OutputFile& out, const std::vector<uint8_t>& head)
{
    std::FILE* f = out.file();
    return f && std::fflush(f) == 0 && fseeko(f, 0, SEEK_SET) == 0 &&
           std::fwrite(head.data(), 1, head.size(), f) == head.size() && fseeko(f, 0, SEEK_END) == 0;
}

// Bytes of input read at a time: an even count, so that a piece ends on a
// whole sample.
constexpr std::size_t PIECE = 1 << 16;

int run(int argc, char** argv)
{
    if (argc != 3 || (argv[1][0] == '-' && argv[1][1]))
        return cli::wrongArguments(argc, argv, 1, "2: IN.raw OUT.swav");
    std::string error;
    std::FILE* in = cli::openInput(argv[1], error, cli::STANDARD_INPUT_AS_DASH);
    if (!in)
        return cli::fail("%s", error.c_str());
    // The samples are encoded as they are read, a piece at a time: the
    // header counts them first, from the file's size; standard input, of no
    // known size, has its header written again once it ends.
    struct stat info;
    const bool sized = fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode);
    const uint64_t bytes = sized ? static_cast<uint64_t>(info.st_size) : 0;
    auto refuse = [&](uint64_t n) -> int {
        if (n % 2 != 0)
            return cli::fail("%s holds %llu bytes: no whole 16-bit samples", argv[1],
                             static_cast<unsigned long long>(n));
        // The stream stores its samples in pairs, one byte a pair.
        if (n < 4)
            return cli::fail("%s holds fewer than two samples: nothing to encode", argv[1]);
        if (n / 2 / 2 * 2 > swav::Encoder::MAX_SAMPLES)
            return cli::fail("%s holds more samples than a stream file counts", argv[1]);
        return 0;
    };
    if (sized) {
        if (const int refused = refuse(bytes)) {
            if (in != stdin)
                std::fclose(in);
            return refused;
        }
    }
    std::vector<uint8_t> raw(PIECE);
    std::vector<int16_t> samples(PIECE / 2);
    std::vector<uint8_t> codes;
    swav::Encoder encoder;
    cli::OutputFile out(argv[2]);
    uint64_t read = 0;
    bool begun = false;
    int16_t firstSample = 0;
    bool written = true;
    for (std::size_t n; written && (n = std::fread(raw.data(), 1, raw.size(), in)) > 0;) {
        const std::size_t whole = n / 2;
        for (std::size_t i = 0; i < whole; ++i)
            samples[i] = static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
        if (!begun && whole > 0) {
            firstSample = samples[0];
            const std::vector<uint8_t> head =
                encoder.Begin(sized ? bytes / 2 : swav::Encoder::MAX_SAMPLES, firstSample);
            written = out.open() && out.write(head.data(), head.size());
            begun = true;
        }
        codes.clear();
        encoder.Push(samples.data(), whole, codes);
        written = written && out.write(codes.data(), codes.size());
        read += n;
        // An odd byte can only be the input's last: a piece is even.
        if (n % 2 != 0 || (!sized && read / 2 > swav::Encoder::MAX_SAMPLES + 1))
            break;
    }
    const bool failed = std::ferror(in) != 0;
    const int why = errno;
    if (in != stdin)
        std::fclose(in);
    if (failed)
        return cli::fail("cannot read %s: %s", argv[1], std::strerror(why));
    if (!written)
        return cli::fail("%s", out.error().c_str());
    if (sized && read != bytes)
        return cli::fail("cannot read %s: it ends after %llu of its %llu bytes", argv[1],
                         static_cast<unsigned long long>(read), static_cast<unsigned long long>(bytes));
    if (!sized) {
        if (const int refused = refuse(read))
            return refused;
        // The count is known now: the header and state go in again.
        const std::vector<uint8_t> head = swav::Encoder().Begin(read / 2, firstSample);
        if (!RewriteHead(out, head))
            return cli::fail("cannot write %s: the input's samples are counted at its end, and the file cannot be "
                             "written again there",
                             argv[2]);
    }
    if (!out.commit())
        return cli::fail("%s", out.error().c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "swavenc", "usage: swavenc IN.raw|- OUT.swav\n", REFERENCE, run);
}
