#pragma once
// How PostgreSQL's column types become field types, and how values cross as text: int2 is a
// small integer, int4 an integer, int8 a large integer; float4 and float8 floats; numeric an
// exact decimal of its precision and scale (any digits when unconstrained), kept as text;
// bool a Boolean; varchar(n) and char(n) strings of size n, text and an unsized varchar
// strings of size 0, any length (as the SQLite dataset makes TEXT); date, time and timestamp
// (with or without time zone) dates and times; bytea a blob. Other types read as strings of
// any length.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"
#include "qeledit/framework/db/DeclaredType.h"
#include "qeledit/framework/db/PgConnection.h"

#include <string_view>

namespace fw {

QEL_API TDeclaredType PgFieldType(unsigned TypeOid, int TypeMod);

// The value of the server's text for a field of Type.
QEL_API Variant PgValue(TFieldType Type, std::string_view Text);
// A value as a parameter; raises EDatabaseError for text holding a NUL, which the server
// cannot store, naming the value as What says ("Field 'notes'").
QEL_API TPgParam PgParam(TFieldType Type, const Variant& Value, const std::string& What);

} // namespace fw
