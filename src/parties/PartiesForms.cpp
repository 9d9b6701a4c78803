#include "PartiesForms.h"

namespace parties
{

void registerPartiesForms()
{
}

} // namespace parties
