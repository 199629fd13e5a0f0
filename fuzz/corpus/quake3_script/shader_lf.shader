textures/a/b
{
	cull disable
	deformvertexes wave 100 sin 0 1.5 0.25 2
	{
		map $lightmap
		blendfunc gl_dst_color gl_zero
		alphafunc ge128
		tcmod scroll 0.5e1 -1.25
	}
	{
		{
			map deep.tga
		}
	}
}
// comment
next
{
	surfaceparm trans
}
