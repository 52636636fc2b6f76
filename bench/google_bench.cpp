// Writing and reading a Google contacts data file of 10,000 records
// (bench/ContactBench.h). Goal: under 30 ms each way.
#include "bench/ContactBench.h"
#include "common/google/CxGContact.h"

QB_CONTACT_BENCHMARKS(CxGAddrUtil)
