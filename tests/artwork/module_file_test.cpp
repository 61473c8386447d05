// ZARO.gau is the same from one build to the next: its PE header carries
// no link time, which would otherwise change every build.
#include <gtest/gtest.h>

#include "common/file_bytes.h"
#include "gauge_host/records/pe_header.h"

namespace {

TEST(ModuleFile, NoLinkTimeStamp)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(ZARO_GAU, &bytes)) << ZARO_GAU;
    PeHeader header;
    std::string error;
    ASSERT_TRUE(ReadPeHeader(bytes.data(), bytes.size(), &header, &error)) << error;
    EXPECT_EQ(header.time_stamp, 0u) << "COFF header TimeDateStamp";
}

}  // namespace
