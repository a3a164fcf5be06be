// Gives the library of the screen-kit fakes an object file; the fakes are headers.
