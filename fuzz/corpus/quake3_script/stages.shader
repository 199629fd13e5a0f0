textures/x/anim
{
	surfaceparm trans
	cull none
	deformvertexes autosprite
	{
		animmap 3 a.tga b.tga
		tcmod scale 2 2
		tcmod scroll 0.5 0
		tcmod stretch triangle 1 0.5 0 0.25
		rgbgen wave square 0.5 0.5 0 2
		tcgen environment
		deformvertexes bulge 3 2 1
		deformvertexes wave 0 sin 0 1 0 1
	}
	{
		clampmap c.tga
		blendfunc gl_dst_color gl_zero
		alphafunc gt0
		depthfunc equal
		depthwrite
		{
			map d.tga
		}
	}
}
