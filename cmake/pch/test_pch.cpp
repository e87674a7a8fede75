// Nothing of its own: the library this file belongs to compiles the tests' precompiled headers.
