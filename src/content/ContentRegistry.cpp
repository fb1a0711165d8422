// Placeholder translation unit so the content library links before its first scene exists.
namespace {}
