#pragma once

// An invoice transfer file as the ADO persistence of a line list writes it (single quotes, tabs, a
// character reference, a null value left out, currency as i8 with rs:dbtype): what the invoice editor's
// transfer file and the invoice entry form's reader are tested against.

inline constexpr const char* kTransferFileFixture =
    R"xml(<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'
	xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'
	xmlns:rs='urn:schemas-microsoft-com:rowset'
	xmlns:z='#RowsetSchema'>
<s:Schema id='RowsetSchema'>
	<s:ElementType name='row' content='eltOnly' rs:updatable='true'>
		<s:AttributeType name='K_KalaRowId' rs:number='1' rs:writeunknown='true'>
			<s:datatype dt:type='i8' dt:maxLength='8' rs:precision='19' rs:fixedlength='true' rs:maybenull='false'/>
		</s:AttributeType>
		<s:AttributeType name='K_Code' rs:number='2' rs:writeunknown='true'>
			<s:datatype dt:type='string' dt:maxLength='15'/>
		</s:AttributeType>
		<s:AttributeType name='K_Qty1' rs:number='3' rs:writeunknown='true'>
			<s:datatype dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='Price' rs:number='4' rs:writeunknown='true'>
			<s:datatype dt:type='i8' rs:dbtype='currency' dt:maxLength='8' rs:precision='19' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='CtrMojodi' rs:number='5' rs:writeunknown='true'>
			<s:datatype dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'/>
		</s:AttributeType>
		<s:AttributeType name='K_Desc' rs:number='6' rs:nullable='true' rs:writeunknown='true'>
			<s:datatype dt:type='string' dt:maxLength='250'/>
		</s:AttributeType>
		<s:extends type='rs:rowbase'/>
	</s:ElementType>
</s:Schema>
<rs:data>
	<z:row K_KalaRowId='1' K_Code='10-023-00000001' K_Qty1='2' Price='1500' CtrMojodi='True' K_Desc='&#x634;&#x64a;&#x631; &amp; &apos;&#x645;&#x627;&#x633;&#x62a;&apos;'/>
	<z:row K_KalaRowId='2' K_Code='10-023-00000002' K_Qty1='1.5' Price='2500.25' CtrMojodi='False'/>
</rs:data>
</xml>
)xml";
