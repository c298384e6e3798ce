#pragma once
// A tiny, valid OGG Vorbis stream built by hand: the three headers with the smallest setup the
// format allows, then audio packets whose floors are all "unused", which decode to silence. No
// encoder is available at test time, and this is enough to take the whole reading path.
#include <cstdint>
#include <string>
#include <vector>

namespace ks::test {

// Packs bits least significant first, as Vorbis does.
class VorbisBits {
public:
    void put(uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i) {
            if (used == 0) bytes.push_back(0);
            bytes.back() |= static_cast<unsigned char>(((value >> i) & 1u) << used);
            used = (used + 1) % 8;
        }
    }
    void putText(const char* text) {
        for (const char* c = text; *c; ++c) put(static_cast<unsigned char>(*c), 8);
    }
    std::vector<unsigned char> bytes;

private:
    int used = 0;
};

inline uint32_t oggCrc(const std::vector<unsigned char>& data) {
    uint32_t crc = 0;
    for (unsigned char byte : data) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// One Ogg page holding whole packets.
inline std::vector<unsigned char> oggPage(const std::vector<std::vector<unsigned char>>& packets, unsigned char flags,
                                          uint64_t granule, uint32_t sequence) {
    std::vector<unsigned char> lacing;
    for (const auto& p : packets) {
        size_t size = p.size();
        while (size >= 255) {
            lacing.push_back(255);
            size -= 255;
        }
        lacing.push_back(static_cast<unsigned char>(size));
    }
    std::vector<unsigned char> page{'O', 'g', 'g', 'S', 0, flags};
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<unsigned char>(granule >> (8 * i)));
    for (uint32_t v : {0x4b53u /* serial */, sequence, 0u /* crc, filled below */})
        for (int i = 0; i < 4; ++i) page.push_back(static_cast<unsigned char>(v >> (8 * i)));
    page.push_back(static_cast<unsigned char>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    for (const auto& p : packets) page.insert(page.end(), p.begin(), p.end());
    const uint32_t crc = oggCrc(page);
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    return page;
}

// A silent stream of `audioPackets` short blocks of 256 samples; each after the first adds 128.
inline std::vector<unsigned char> silentOgg(int channels, uint32_t rate, int audioPackets) {
    VorbisBits id;
    id.put(1, 8);
    id.putText("vorbis");
    id.put(0, 32);  // version
    id.put(static_cast<uint32_t>(channels), 8);
    id.put(rate, 32);
    id.put(0, 32);
    id.put(0, 32);
    id.put(0, 32);
    id.put(8, 4);  // short blocks of 2^8
    id.put(8, 4);  // long blocks of 2^8
    id.put(1, 1);  // framing

    VorbisBits comment;
    comment.put(3, 8);
    comment.putText("vorbis");
    comment.put(2, 32);
    comment.putText("ks");
    comment.put(0, 32);  // no user comments
    comment.put(1, 1);

    VorbisBits setup;
    setup.put(5, 8);
    setup.putText("vorbis");
    setup.put(0, 8);         // one codebook:
    setup.put(0x564342, 24); //   sync
    setup.put(1, 16);        //   dimensions
    setup.put(2, 24);        //   entries
    setup.put(0, 1);         //   not ordered
    setup.put(0, 1);         //   not sparse
    setup.put(0, 5);         //   entry 0: length 1
    setup.put(0, 5);         //   entry 1: length 1
    setup.put(0, 4);         //   no lookup
    setup.put(0, 6);         // one time-domain transform,
    setup.put(0, 16);        //   of the only type
    setup.put(0, 6);         // one floor:
    setup.put(1, 16);        //   type 1
    setup.put(0, 5);         //   no partitions
    setup.put(0, 2);         //   multiplier 1
    setup.put(4, 4);         //   range bits
    setup.put(0, 6);         // one residue:
    setup.put(0, 16);        //   type 0
    setup.put(0, 24);        //   begin
    setup.put(0, 24);        //   end
    setup.put(0, 24);        //   partition size 1
    setup.put(0, 6);         //   one classification
    setup.put(0, 8);         //   class book 0
    setup.put(0, 3);         //   cascade low bits
    setup.put(0, 1);         //   no high bits
    setup.put(0, 6);         // one mapping:
    setup.put(0, 16);        //   type 0
    setup.put(0, 1);         //   one submap
    setup.put(0, 1);         //   no coupling
    setup.put(0, 2);         //   reserved
    setup.put(0, 8);         //   submap: time (unused)
    setup.put(0, 8);         //   floor 0
    setup.put(0, 8);         //   residue 0
    setup.put(0, 6);         // one mode:
    setup.put(0, 1);         //   short blocks
    setup.put(0, 16);        //   window type
    setup.put(0, 16);        //   transform type
    setup.put(0, 8);         //   mapping 0
    setup.put(1, 1);         // framing

    std::vector<unsigned char> stream = oggPage({id.bytes}, 0x02, 0, 0);
    const auto headers = oggPage({comment.bytes, setup.bytes}, 0x00, 0, 1);
    stream.insert(stream.end(), headers.begin(), headers.end());
    // An audio packet: type bit 0, then one "unused" floor bit per channel.
    std::vector<std::vector<unsigned char>> audio(static_cast<size_t>(audioPackets), std::vector<unsigned char>{0});
    const auto last = oggPage(audio, 0x04, static_cast<uint64_t>(audioPackets - 1) * 128, 2);
    stream.insert(stream.end(), last.begin(), last.end());
    return stream;
}

}  // namespace ks::test
