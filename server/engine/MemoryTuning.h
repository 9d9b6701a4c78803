#pragma once

namespace engine
{

// Keeps the heap the program has grown instead of handing it back to the system after every large
// result: a year's book or statement is 100,000 rows of values, freed as its form closes, and growing
// the heap again page by page costs more than reading the rows (several times the book's own time on a
// loaded machine). Called once at start-up by the program and the benchmarks; a no-op off glibc.
void keepFreedHeapForReuse();

} // namespace engine
