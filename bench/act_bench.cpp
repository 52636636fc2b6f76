// Writing and reading an ACT! contacts data file of 10,000 records
// (bench/ContactBench.h). Goal: under 30 ms each way.
#include "bench/ContactBench.h"
#include "common/ACT/CxACTAddr.h"

QB_CONTACT_BENCHMARKS(CxACTAddrUtil)
