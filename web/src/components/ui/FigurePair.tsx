import { mergeClassNames } from './mergeClassNames';
import { TruncatedText } from './TruncatedText';

type FigurePairProps = {
  first: string;
  second: string;
  className?: string;
  'data-testid'?: string;
};

/**
 * Two figures on one line, one at each end ("6000×4000", "3.2 MB"), in two
 * equal columns. The first column widens to hold its figure whole, up to the
 * whole line; the second gives way and is cut with an ellipsis, its whole
 * text in a tooltip. A gap is kept between them at every width, so the two
 * never read as one number.
 */
export function FigurePair({ first, second, className, ...rest }: FigurePairProps) {
  return (
    <div className={mergeClassNames('flex gap-x-1', className)} {...rest}>
      {/* Its least width is its figure's, capped at the line: only then is it cut. */}
      <div className="max-w-full flex-1">
        <TruncatedText text={first} />
      </div>
      <div className="flex min-w-0 flex-1 justify-end">
        <TruncatedText text={second} />
      </div>
    </div>
  );
}
