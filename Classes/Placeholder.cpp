// Keeps the library non-empty until the game's own units arrive.
namespace plindor_placeholder { int unused = 0; }
