#pragma once

// The goods tree picker's model, expiry and serial kinds (TreeListOfKalaVariants, which TreeListOfKala hands
// them to, same parameters): the goods that track the kind's variant (Model_Flag, Exp_Flag, Serial_flag),
// active unless Active_Kala is 2, that the user's Vi_Kala shows, each a root node with its stock in the
// chosen warehouse (A_Code) or in every warehouse below "900" the user's Vi_Anbar shows; under it its
// models and their colours, its expiry batches or its serials, each with its stock summed over the same
// warehouses. Columns: K_Code, K_UserCode, Name, Mojodi, Child_Code (node key), Parent_Code ("-1" at a
// root), M_Code, C_Code, BatchNo, Manu_Date, Exp_Date (the Solar date where no Gregorian one is kept),
// SerialNu, BWar, EWar; the roots by name, the children by name.

namespace server::stock
{

void registerVariantTree();

} // namespace server::stock
