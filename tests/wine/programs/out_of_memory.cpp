// A run's host running out of memory, as gauge-host's main sets it up: the
// early end's handlers, a writer of the events so far, then an allocation
// that cannot be had -- operator new failing (bad_alloc), or a string past
// its largest size (length_error). Run by the Wine tests, which expect the
// one line and exit 2.
//   out_of_memory.exe bad_alloc|length_error
#include <stdint.h>
#include <string.h>

#include <new>
#include <string>

#include "gauge_host/loader/early_end.h"

int main(int argc, char** argv)
{
    EndRunsEarlyOnFaultsAndInterrupts();
    EarlyEndWriter events([](const std::string&) { return std::string("events so far in events.csv"); });
    if (argc == 2 && strcmp(argv[1], "bad_alloc") == 0)
        ::operator delete(::operator new(SIZE_MAX - 4096));
    if (argc == 2 && strcmp(argv[1], "length_error") == 0) {
        std::string text;
        text.reserve(text.max_size() + 1);
    }
    return 0;  // the tests expect the run to end before
}
