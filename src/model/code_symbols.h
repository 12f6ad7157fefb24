// Code symbols: the names of the context code symbols (CCS) that stand for
// classes and of the discrimination symbols (DS) that tell a class's members
// apart. Giving a pattern its identification symbols is
// sequence::add_ID_symbols (declared in model/sequence.h), defined here.
#ifndef NOVRIC_MODEL_CODE_SYMBOLS_H_
#define NOVRIC_MODEL_CODE_SYMBOLS_H_

class symbol;

// A new one-row CCS named "%" and the next free number, with status ID and
// bit cost 8.0.
symbol* make_code_symbol();

#endif  // NOVRIC_MODEL_CODE_SYMBOLS_H_
