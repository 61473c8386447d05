#include "common/guarded_buffer.h"

#include <stdlib.h>
#include <string.h>

#include <new>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// A block is eight slots, each a page for a buffer and its guard page:
// 64 KiB with 4 KiB pages, Windows' granularity of address space.
constexpr size_t SlotsABlock = 8;

struct Block {
    char* pages;
    const GuardedBuffer* users[SlotsABlock];  // null: free
};
std::vector<Block> Blocks;

// ---- The platform: pages reserved no-access, and a buffer's page opened.

size_t PageBytes()
{
#ifdef _WIN32
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwPageSize;
#else
    return size_t(sysconf(_SC_PAGESIZE));
#endif
}

const size_t Page = PageBytes();
const size_t SlotBytes = 2 * Page;
const size_t BlockBytes = SlotsABlock * SlotBytes;

// On Windows from the top of the address space down, away from where the
// heap grows and modules map: scattered among them, blocks would split the
// large free ranges those need, and a panel of many modules would run out
// sooner.
char* ReservePages(size_t bytes)
{
#ifdef _WIN32
    return static_cast<char*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_TOP_DOWN, PAGE_NOACCESS));
#else
    void* pages = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : static_cast<char*>(pages);
#endif
}

bool OpenPage(char* page)
{
#ifdef _WIN32
    return VirtualAlloc(page, Page, MEM_COMMIT, PAGE_READWRITE) != nullptr;
#else
    return mprotect(page, Page, PROT_READ | PROT_WRITE) == 0;
#endif
}

void ReleasePages(char* pages, size_t bytes)
{
#ifdef _WIN32
    (void)bytes;
    VirtualFree(pages, 0, MEM_RELEASE);
#else
    munmap(pages, bytes);
#endif
}

// ---- Blocks

// A block with every buffer page open and every guard page closed; null
// when the process has no room for one.
char* NewBlockPages()
{
    char* pages = ReservePages(BlockBytes);
    if (!pages)
        return nullptr;
    for (size_t slot = 0; slot < SlotsABlock; ++slot)
        if (!OpenPage(pages + slot * SlotBytes)) {
            ReleasePages(pages, BlockBytes);
            return nullptr;
        }
    return pages;
}

Block& NewBlock()
{
    for (;;) {
        if (char* pages = NewBlockPages()) {
            Blocks.push_back({pages, {}});
            return Blocks.back();
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            abort();
        handler();
    }
}

// The block holding address, and its offset there; null when none does.
Block* BlockAt(uintptr_t address, size_t* offset)
{
    for (Block& block : Blocks)
        if (address - uintptr_t(block.pages) < BlockBytes) {
            *offset = address - uintptr_t(block.pages);
            return &block;
        }
    return nullptr;
}

}  // namespace

GuardedBuffer::GuardedBuffer(const char* name, size_t size) : name_(name), size_(size)
{
    Block* block = nullptr;
    size_t slot = 0;
    for (Block& candidate : Blocks)
        for (size_t i = 0; i < SlotsABlock && !block; ++i)
            if (!candidate.users[i]) {
                block = &candidate;
                slot = i;
            }
    if (!block)
        block = &NewBlock();
    block->users[slot] = this;
    data_ = block->pages + slot * SlotBytes + Page - size_;
    memset(data_, 0, size_);  // a freed buffer's bytes are not the next one's
}

GuardedBuffer::~GuardedBuffer()
{
    size_t offset = 0;
    BlockAt(uintptr_t(data_), &offset)->users[offset / SlotBytes] = nullptr;
}

const GuardedBuffer* GuardedBufferOverrunAt(uintptr_t address)
{
    size_t offset = 0;
    const Block* block = BlockAt(address, &offset);
    return block && offset % SlotBytes >= Page ? block->users[offset / SlotBytes] : nullptr;
}
